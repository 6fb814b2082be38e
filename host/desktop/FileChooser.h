// The desktop's file chooser: zenity, run as a child process, where it is on
// the PATH and there is a display to show it on.
#pragma once

#include <string>
#include <vector>

// Whether a chooser can be shown.
bool FileChooserAvailable();
// Runs the chooser's argument vector (without a shell) and waits: the chosen
// path it printed, or "" when the player cancelled or it could not run.
std::string RunFileChooser(const std::vector<std::string>& argv);
