// The platform message box: the few messages the game shows the player.
//
// The backend installs the handler (a window shows a dialog, headless logs a
// line); without one the message goes to the log. A game that draws its own
// messages sets an override, which takes every message but those the game
// sends to the system box because it cannot draw any more (a start that fails).
#pragma once

#include <functional>
#include <string>

namespace te {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

// Through the override when one is set, else as systemMessageBox.
void messageBox(const std::string& text, const std::string& title);
// Through the backend's handler, whatever the override.
void systemMessageBox(const std::string& text, const std::string& title);
// Null restores the default log line.
void setMessageBoxHandler(MessageBoxHandler handler);
// Null hands the messages back to the backend's handler.
void setMessageBoxOverride(MessageBoxHandler handler);

} // namespace te
