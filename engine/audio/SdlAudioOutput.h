// Sounds through SDL's own audio: one device opened at the mixer's rate, SDL
// converting to whatever the hardware takes, its callback running our mixer.
// A small device buffer keeps the wait from touch to sound short.
#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace te {

class SdlAudioOutput : public AudioOutput
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
#ifdef __EMSCRIPTEN__
    // The browser's audio callback takes no less without gaps.
    static constexpr int kBufferFrames = 1024;
#else
    static constexpr int kBufferFrames = 256;
#endif

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False, with one log line, when there is no audio device: the game
    // then runs silent.
    bool open();
    void close();
    bool isOpen() const
    {
        return device_ != 0;
    }

    bool play(const std::string& name, const SoundRef& sound) override;
    void stopAll() override;

    // The device's buffer as opened, in frames at kSampleRate.
    int bufferFrames() const
    {
        return bufferFrames_;
    }
    // Runs on the device's thread after every mix, with the mixer's count of
    // voices begun; for measuring how long a sound waits.
    void setMixObserver(std::function<void(uint64_t begun)> observer);
    Mixer* mixer() const
    {
        return mixer_.get();
    }

private:
    static void callback(void* self, uint8_t* stream, int bytes);
    uint32_t device_ = 0;
    int bufferFrames_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::function<void(uint64_t)> observer_;
};

} // namespace te
