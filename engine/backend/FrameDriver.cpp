/*
 * Runs turns back to back on the calling thread, so pacing between frames has to come from `turn`
 * itself; the window it supplies is a DesktopBackend.
 */
#include "engine/backend/FrameDriver.h"

#include "engine/backend/DesktopBackend.h"

#include <chrono>
#include <thread>

namespace te {

int driveFrames(std::function<bool()> turn, std::function<int()> finish)
{
    while (turn()) {
    }
    return finish();
}

void pauseWhileStopped()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

std::unique_ptr<Backend> makeWindowBackend(int width, int height, std::string title)
{
    return std::make_unique<DesktopBackend>(width, height, std::move(title));
}

} // namespace te
