/*
 * Maps a file name to a decoded sound and hands it to the current output. play() goes through
 * load(), which reads and decodes only on a cache miss. The output is borrowed, so it must be
 * unset before its owner destroys it.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/audio/WavFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace te {

SoundPlayer& SoundPlayer::instance()
{
    static SoundPlayer player;
    return player;
}

void SoundPlayer::setOutput(AudioOutput* output)
{
    // Setting the same output again leaves its sounds playing.
    if (output_ && output_ != output) output_->stopAll();
    output_ = output;
}

SoundRef SoundPlayer::load(const std::string& file)
{
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    SoundRef sound;
    const std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(file);
    if (bytes.empty()) {
        logLine("audio: %s is missing", file.c_str());
    } else {
        auto decoded = std::make_shared<SoundData>();
        std::string why;
        if (decodeWav(bytes.data(), bytes.size(), *decoded, why))
            sound = std::move(decoded);
        else
            logLine("audio: %s is not a sound: %s", file.c_str(), why.c_str());
    }
    // Failures are cached as null too, so a bad file is not reread on each play.
    cache_.emplace(file, sound);
    return sound;
}

bool SoundPlayer::play(const std::string& file)
{
    if (!output_) return false;
    const SoundRef sound = load(file);
    return sound && output_->play(file, sound);
}

} // namespace te
