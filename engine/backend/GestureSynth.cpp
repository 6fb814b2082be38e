/*
 * Each gesture is expanded at once into touch steps numbered by frames from now, and feed() hands
 * over the due ones, once per frame. Gestures added while another plays are merged with it by
 * frame and stay apart through their own finger ids.
 */
#include "engine/backend/GestureSynth.h"

#include <algorithm>

namespace te {

void GestureSynth::add(int frame, RawInput in)
{
    // Kept ordered by frame, and by insertion within one frame.
    auto it = std::upper_bound(steps_.begin(), steps_.end(), frame,
                               [](int f, const Step& s) { return f < s.frame; });
    steps_.insert(it, Step{frame, in});
}

void GestureSynth::press(Vec2 at, int frames)
{
    int64_t f = nextFinger_++;
    add(0, {RawInput::Kind::Down, f, at});
    add(std::max(0, frames), {RawInput::Kind::Up, f, at});
}

void GestureSynth::drag(Vec2 from, Vec2 to, int frames)
{
    int64_t f = nextFinger_++;
    int n = std::max(1, frames);
    add(0, {RawInput::Kind::Down, f, from});
    for (int k = 1; k <= n; ++k)
        add(k, {RawInput::Kind::Move, f, from + (to - from) * (float(k) / float(n))});
    // Shares frame n with the last move and is added after it, so add() keeps the lift last.
    add(n, {RawInput::Kind::Up, f, to});
}

void GestureSynth::pinch(Vec2 centre, float factor, int frames, float radius)
{
    int64_t a = nextFinger_++, b = nextFinger_++;
    int n = std::max(1, frames);
    add(0, {RawInput::Kind::Down, a, centre - Vec2(radius, 0)});
    add(0, {RawInput::Kind::Down, b, centre + Vec2(radius, 0)});
    Vec2 last;
    for (int k = 1; k <= n; ++k) {
        // With radius 100, factor 1.15 and 4 frames, r runs 103.75, 107.5, 111.25, 115.
        float r = radius * (1.f + (factor - 1.f) * float(k) / float(n));
        add(k, {RawInput::Kind::Move, a, centre - Vec2(r, 0)});
        add(k, {RawInput::Kind::Move, b, centre + Vec2(r, 0)});
        last = Vec2(r, 0);
    }
    add(n, {RawInput::Kind::Up, a, centre - last});
    add(n, {RawInput::Kind::Up, b, centre + last});
}

bool GestureSynth::feed(InputQueue& input)
{
    while (!steps_.empty() && steps_.front().frame <= 0) {
        input.push(steps_.front().input);
        steps_.pop_front();
    }
    // Counts down only after the due steps are out, so a step for frame 0 leaves in this very
    // call.
    for (auto& s : steps_) --s.frame;
    return !steps_.empty();
}

} // namespace te
