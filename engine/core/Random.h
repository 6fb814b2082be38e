// The engine's random engine: one seeded generator for the main thread, so a
// headless run with a fixed seed repeats itself exactly.
#pragma once

#include <cstdint>
#include <random>

namespace te {

class Random
{
public:
    // What the generator starts from until seeded.
    static constexpr uint32_t kDefaultSeed = 5489u;
    static Random& instance();
    void seed(uint32_t value);
    // Uniform in [lo, hi] for integers, [lo, hi) for floats.
    int nextInt(int lo, int hi);
    float nextFloat(float lo = 0.f, float hi = 1.f);
    // Uniform in [-1, 1]: a setting with variance v is value + v * minusOneToOne().
    float minusOneToOne() { return nextFloat(-1.f, 1.f); }
    std::mt19937& engine() { return engine_; }

private:
    Random();
    std::mt19937 engine_;
};

// Shorthands for Random::instance().
int randomInt(int lo, int hi);
// A seed that differs from one start to the next: the wall clock's nanoseconds, folded.
uint32_t clockSeed();

} // namespace te
