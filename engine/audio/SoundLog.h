// The headless backend's audio: nothing is heard; every sound that would
// have played is kept as (time on the backend's clock, name) and, when a file
// is given, appended to it as one line "SECONDS NAME", so a test can read
// what a run played. The file is made at the first sound: a silent run
// leaves none.
#pragma once

#include "engine/audio/AudioOutput.h"

#include <functional>
#include <string>
#include <vector>

namespace te {

class SoundLog : public AudioOutput
{
public:
    struct Entry
    {
        double time;
        std::string name;
    };

    explicit SoundLog(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~SoundLog() override;
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // Appends to `path` from now on (created at the first sound when
    // missing); when it cannot be opened the record stays in memory only,
    // with one log line.
    void setFile(const std::string& path);

    bool play(const std::string& name, const SoundRef& sound) override;
    void stopAll() override {}

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

    // The line a play becomes in the file, without its line feed.
    static std::string formatLine(const Entry& entry);

private:
    std::function<double()> clock_;
    std::vector<Entry> entries_;
    std::string path_;
    int fd_ = -1;
    bool openFailed_ = false;
};

} // namespace te
