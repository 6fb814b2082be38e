// Plays sound files by name: read once through the file utilities (the
// resource pack included), kept decoded, and handed to the backend's audio
// output. Main thread only.
//
//   te::SoundPlayer::instance().play("res/sound/tap.wav");
#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundData.h"

#include <map>
#include <string>

namespace te {

class SoundPlayer
{
public:
    static SoundPlayer& instance();

    // The output sounds go to (the backend's); null plays nothing.
    void setOutput(AudioOutput* output);
    AudioOutput* output() const { return output_; }

    // False when there is no output, or the file is missing or not a sound
    // the engine plays (said once per file in the log).
    bool play(const std::string& file);
    // Reads a file ahead of its first play; null when it cannot be read.
    SoundRef load(const std::string& file);
    // Forgets the sounds read so far (their voices play on).
    void clearCache() { cache_.clear(); }

private:
    SoundPlayer() = default;
    AudioOutput* output_ = nullptr;
    std::map<std::string, SoundRef> cache_; // a null entry: could not be read
};

} // namespace te
