#include "HarnessHost.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

std::string NowIso8601()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

} // namespace

bool HarnessHost::Open(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    std::fclose(f);
    path_ = path;
    return true;
}

std::string HarnessHost::FormatLine(const std::string& time, const std::string& method,
                                    const std::vector<Arg>& args)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("time");
    w.String(time.c_str(), rapidjson::SizeType(time.size()));
    w.Key("method");
    w.String(method.c_str(), rapidjson::SizeType(method.size()));
    w.Key("args");
    w.StartArray();
    for (const Arg& a : args) {
        if (const int* i = std::get_if<int>(&a))
            w.Int(*i);
        else {
            const std::string& s = std::get<std::string>(a);
            w.String(s.c_str(), rapidjson::SizeType(s.size()));
        }
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void HarnessHost::Log(const std::string& method, const std::vector<Arg>& args)
{
    if (path_.empty()) return;
    const std::string line = FormatLine(NowIso8601(), method, args) + "\n";
    if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

void HarnessHost::CloseDrawPanel(int imageId, bool refresh, bool firstCompleted)
{
    Log("CloseDrawPanel", {imageId, int(refresh), int(firstCompleted)});
    if (onClose_) onClose_(imageId, refresh, firstCompleted);
}

void HarnessHost::ShowUI(int dialogId, int argument)
{
    Log("ShowUI", {dialogId, argument});
}

void HarnessHost::ShareWork(int imageId, bool reload, bool isPhoto)
{
    // Until a share screen exists the work's image goes straight to the host's
    // share call, as the game scene does: only when there is an image to share.
    const std::string path = imagePath_ ? imagePath_(imageId, isPhoto) : std::string();
    if (!path.empty() && std::filesystem::exists(path)) Log("ShareImage", {path});
    (void)reload;
}

void HarnessHost::tjStartImage(int imageId)
{
    Log("tjStartImage", {imageId});
}

void HarnessHost::tjCompletedImage(int imageId)
{
    // The host's method carries no "d".
    Log("tjCompleteImage", {imageId});
}

void HarnessHost::tjEvent(const std::string& event)
{
    Log("tjEvent", {event});
}

void HarnessHost::ShakePhone(int times)
{
    Log("ShakePhone", {times});
}
