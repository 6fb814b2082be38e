// Turns gestures (tap, press, drag, pinch) into per-frame raw touch input:
// the headless script player and the desktop's emulated pinch share it.
// Coordinates are window points from the top-left.
#pragma once

#include "engine/input/InputQueue.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace te {

class GestureSynth
{
public:
    // Finger ids the synthesiser uses start here, clear of mouse and SDL ids.
    static constexpr int64_t kFingerBase = 1'000'000;
    // One notch of the mouse wheel: a pinch by this factor over these frames.
    static constexpr float kWheelStepFactor = 1.15f;
    static constexpr int kWheelStepFrames = 4;

    // Down now, up after `frames` frames (0: in the same frame).
    void press(Vec2 at, int frames);
    // Down at `from`, a move each frame along the line, up at `to` in the last.
    void drag(Vec2 from, Vec2 to, int frames);
    // Two fingers `radius` points either side of the centre (horizontally),
    // spread to radius × factor over `frames` frames, then lifted.
    void pinch(Vec2 centre, float factor, int frames, float radius = 100.f);
    // Feeds this frame's input; returns true while a gesture is still playing.
    bool feed(InputQueue& input);
    bool busy() const { return !steps_.empty(); }
    void clear() { steps_.clear(); }

private:
    struct Step
    {
        int frame; // frames from now
        RawInput input;
    };
    int64_t nextFinger_ = kFingerBase;
    std::deque<Step> steps_;
    void add(int frame, RawInput in);
};

} // namespace te
