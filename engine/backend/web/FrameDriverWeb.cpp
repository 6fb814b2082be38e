#include "engine/backend/FrameDriver.h"

#include <emscripten.h>

namespace te {

namespace {

struct Frames
{
    std::function<bool()> turn;
    std::function<int()> finish;
};

void oneFrame(void* arg)
{
    auto* frames = static_cast<Frames*>(arg);
    if (frames->turn()) return;
    emscripten_cancel_main_loop();
    frames->finish();
    delete frames;
}

} // namespace

int driveFrames(std::function<bool()> turn, std::function<int()> finish)
{
    // 0 frames a second: one per animation frame, as the browser paces them.
    // The last argument stops the caller here; the page goes on in the loop.
    emscripten_set_main_loop_arg(oneFrame, new Frames{std::move(turn), std::move(finish)}, 0, 1);
    return 0;
}

void pauseWhileStopped() {}

} // namespace te
