// The window's remembered placement: a small text file beside the config
// file, read at start and written (temporary file and rename) at the end.
//
//   tintabel-window 1
//   size 720 1280
//   position 100 80
//   maximised 0
//   fullscreen 1
//
// "position" is left out when the window was never placed. A file that is
// not exactly this shape, or holds sizes out of range, is ignored whole.
#pragma once

#include "engine/backend/WindowPlacement.h"

#include <optional>
#include <string>

// "$XDG_CONFIG_HOME/tintabel/window-state".
std::string WindowStatePath();

std::string FormatWindowState(const te::WindowPlacement& placement);
std::optional<te::WindowPlacement> ParseWindowState(const std::string& text);

// Missing or damaged: nothing.
std::optional<te::WindowPlacement> LoadWindowState(const std::string& path);
// Creates the folder when missing; false when the file could not be written
// (the old file, if any, stays whole).
bool SaveWindowState(const std::string& path, const te::WindowPlacement& placement);
