// A short notice over the game in a window: a line of text on a dark band at
// the top that fades out by itself. It never blocks the game.
#pragma once

#include <string>

// On the running scene; nothing when no scene runs.
void ShowScreenNotice(const std::string& text);
