/*
 * Plays nothing audible: play records the time and name of a non-empty sound in entries_ and, when
 * a path is set, appends them as a line to that file. The file is opened by the first play that
 * needs it, not by setFile.
 */
#include "engine/audio/SoundLog.h"

#include "engine/platform/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace te {

SoundLog::~SoundLog()
{
    if (fd_ >= 0) ::close(fd_);
}

void SoundLog::setFile(const std::string& path)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // A failed open is logged once and not tried again until setFile clears this flag.
    openFailed_ = false;
    path_ = path;
}

std::string SoundLog::formatLine(const Entry& entry)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", entry.time);
    return std::string(time) + " " + entry.name;
}

bool SoundLog::play(const std::string& name, const SoundRef& sound)
{
    if (!sound || sound->frames() == 0) return false;
    Entry entry{clock_ ? clock_() : 0.0, name};
    if (fd_ < 0 && !path_.empty() && !openFailed_) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        openFailed_ = fd_ < 0;
        if (openFailed_) logLine("audio: the sound log %s cannot be written", path_.c_str());
    }
    if (fd_ >= 0) {
        // One write per line: a run killed mid-way never leaves half a line.
        const std::string line = formatLine(entry) + "\n";
        if (::write(fd_, line.data(), line.size()) != ssize_t(line.size()))
            logLine("audio: the sound log could not be written");
    }
    // Kept in memory even when the file could not be opened or written.
    entries_.push_back(std::move(entry));
    return true;
}

} // namespace te
