#include "engine/platform/MessageBox.h"

#include "engine/platform/Log.h"

#include <mutex>
#include <utility>

namespace te {

namespace {

std::mutex& handlerMutex()
{
    static std::mutex m;
    return m;
}

MessageBoxHandler& currentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

void messageBox(const std::string& text, const std::string& title)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = currentHandler();
    }
    // Called outside the lock: a window's dialog blocks until dismissed.
    if (handler)
        handler(text, title);
    else
        logLine("message box: %s: %s", title.c_str(), text.c_str());
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    currentHandler() = std::move(handler);
}

} // namespace te
