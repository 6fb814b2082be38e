// The platform message box: the few messages the game shows the player.
//
// The backend installs the handler (a window shows a dialog, headless logs a
// line); without one the message goes to the log.
#pragma once

#include <functional>
#include <string>

namespace te {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

void messageBox(const std::string& text, const std::string& title);
// Null restores the default log line.
void setMessageBoxHandler(MessageBoxHandler handler);

} // namespace te
