// The game's mixer: a few short sounds at once, added together into 16-bit
// samples for the audio device. Sounds are started from the main thread and
// mixed on the device's thread; a sound waits only for the next mix.
//
// A sound must have the mixer's rate and either one channel (played on every
// output channel) or the mixer's count. Past kMaxVoices the oldest voice
// stops to make room: the newest touch is the one the player listens for.
#pragma once

#include "engine/audio/SoundData.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace te {

class Mixer
{
public:
    static constexpr int kMaxVoices = 16;

    Mixer(int sampleRate, int channels);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    // Any thread. False (and nothing plays) for an empty sound or one whose
    // rate or channels the mixer cannot take.
    bool start(SoundRef sound, float gain = 1.f);
    // Drops every voice, playing or waiting.
    void stopAll();

    // The device's thread: `frames` frames of interleaved samples, silence
    // where nothing plays; the sum is clipped, never wrapped.
    void mix(int16_t* out, int frames);

    // Voices playing after the last mix.
    int playing() const { return playing_.load(); }
    // Voices that have had their first samples mixed, since the mixer began.
    uint64_t begun() const { return begun_.load(); }

private:
    struct Voice
    {
        SoundRef sound;
        size_t frame = 0;
        int32_t gain = 0; // 1.0 is 1 << 15
    };
    const int rate_, channels_;
    std::mutex pendingMutex_;
    std::vector<Voice> pending_;
    bool stopRequested_ = false;
    // Only the device's thread touches these.
    std::vector<Voice> voices_;
    std::vector<int32_t> sum_;
    std::atomic<int> playing_{0};
    std::atomic<uint64_t> begun_{0};
};

} // namespace te
