// What differs between running as a process and running in a browser page:
// who drives the frames, and which backend a window is.
#pragma once

#include "engine/backend/Backend.h"

#include <functional>
#include <memory>
#include <string>

namespace te {

// Runs `turn` frame after frame until it answers false, then `finish`, whose
// answer is the run's status. As a process: a loop on the calling thread that
// returns that status. In a browser: one turn per animation frame, and the call
// never returns (the page lives on after it).
int driveFrames(std::function<bool()> turn, std::function<int()> finish);

// A turn while the game is stopped in the background: a process sleeps a
// little before it polls again; a browser calls back when it is time.
void pauseWhileStopped();

// The window the game draws in: an SDL2 window on the desktop, the page's
// canvas in a browser.
std::unique_ptr<Backend> makeWindowBackend(int width, int height, std::string title);

} // namespace te
