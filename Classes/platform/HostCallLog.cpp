#include "platform/HostCallLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

HostCallLog::~HostCallLog()
{
    if (fd_ >= 0) ::close(fd_);
}

bool HostCallLog::open(const std::string& path)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool HostCallLog::append(const std::string& method, const std::vector<HostArg>& args)
{
    if (fd_ < 0) return false;
    std::string line = FormatLine(NowIso8601(), method, args);
    line += '\n';
    ssize_t n;
    do {
        n = ::write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(line.size());
}

std::string HostCallLog::FormatLine(const std::string& time, const std::string& method,
                                    const std::vector<HostArg>& args)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.String(time.c_str(), static_cast<rapidjson::SizeType>(time.size()));
    writer.Key("method");
    writer.String(method.c_str(), static_cast<rapidjson::SizeType>(method.size()));
    writer.Key("args");
    writer.StartArray();
    for (const HostArg& arg : args) {
        if (const int* i = std::get_if<int>(&arg)) {
            writer.Int(*i);
        } else {
            const std::string& s = std::get<std::string>(arg);
            writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string HostCallLog::NowIso8601()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}
