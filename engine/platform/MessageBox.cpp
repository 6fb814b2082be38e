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

MessageBoxHandler& backendHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

MessageBoxHandler& overrideHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

void show(const MessageBoxHandler& handler, const std::string& text, const std::string& title)
{
    if (handler)
        handler(text, title);
    else
        logLine("message box: %s: %s", title.c_str(), text.c_str());
}

} // namespace

void messageBox(const std::string& text, const std::string& title)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = overrideHandler() ? overrideHandler() : backendHandler();
    }
    // Called outside the lock: a window's dialog blocks until dismissed.
    show(handler, text, title);
}

void systemMessageBox(const std::string& text, const std::string& title)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = backendHandler();
    }
    show(handler, text, title);
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    backendHandler() = std::move(handler);
}

void setMessageBoxOverride(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    overrideHandler() = std::move(handler);
}

} // namespace te
