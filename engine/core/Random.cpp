#include "engine/core/Random.h"

#include <chrono>

namespace te {

Random::Random() : engine_(kDefaultSeed) {}

Random& Random::instance()
{
    static Random random;
    return random;
}

void Random::seed(uint32_t value)
{
    engine_.seed(value);
}

int Random::nextInt(int lo, int hi)
{
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::nextFloat(float lo, float hi)
{
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine_);
}

int randomInt(int lo, int hi)
{
    return Random::instance().nextInt(lo, hi);
}

uint32_t clockSeed()
{
    const auto ns = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(ns ^ (ns >> 32));
}

} // namespace te
