#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace te {

namespace {

// Never destroyed: worker threads may still log while statics are torn down at exit.
std::mutex& logMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

std::function<void(const std::string&)>& logSink()
{
    static auto* sink = new std::function<void(const std::string&)>;
    return *sink;
}

} // namespace

void logLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    if (line.empty() || line.back() != '\n') line.push_back('\n');

    std::lock_guard<std::mutex> lock(logMutex());
    if (logSink())
        logSink()(line);
    else
        std::fputs(line.c_str(), stderr);
}

void setLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

} // namespace te
