// The record of every host call: one JSON object a line, {"time", "method", "args"}.
// Its "tj…" lines are the desktop's analytics.
#pragma once

#include "platform/HostBridge.h"

#include <string>
#include <vector>

class HostCallLog
{
public:
    HostCallLog() = default;
    ~HostCallLog();
    HostCallLog(const HostCallLog&) = delete;
    HostCallLog& operator=(const HostCallLog&) = delete;

    // Opens PATH for appending; false (and nothing logged) when it cannot.
    bool open(const std::string& path);
    // Each line goes out in one write, so a crash never leaves half a line
    // followed by the next one.
    bool append(const std::string& method, const std::vector<HostArg>& args);

    // The line as written, without its line feed; `time` is ISO 8601 UTC.
    static std::string FormatLine(const std::string& time, const std::string& method,
                                  const std::vector<HostArg>& args);
    static std::string NowIso8601();

private:
    int fd_ = -1;
};
