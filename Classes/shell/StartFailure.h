// A start-up that cannot go on: told once, then the run ends with status 1.
#pragma once

#include <string>

// One stderr line, the message box (a dialog in a window), and the end of the frame loop.
void FailStart(const std::string& message);
bool StartFailed();
