/*
 * Sounds cross from the starting thread to the device's thread through pending_, guarded with
 * stopRequested_ by pendingMutex_. mix holds that lock only while it moves waiting voices into
 * voices_; the adding in sum_ and the clipping into the output run without it. The two counters
 * are atomic, so other threads can read them without the lock.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Check.h"

#include <algorithm>
#include <cmath>

namespace te {

Mixer::Mixer(int sampleRate, int channels) : rate_(sampleRate), channels_(channels)
{
    TE_CHECK(sampleRate > 0 && channels > 0);
    // mix makes room before it adds a voice, so this capacity is never exceeded and voices_ does
    // not reallocate on the device's thread.
    voices_.reserve(kMaxVoices);
}

bool Mixer::start(SoundRef sound, float gain)
{
    if (!sound || sound->frames() == 0 || sound->sampleRate != rate_) return false;
    if (sound->channels != 1 && sound->channels != channels_) return false;
    const float g = std::clamp(gain, 0.f, 4.f);
    std::lock_guard<std::mutex> lock(pendingMutex_);
    // Far more than a mix can take in: a flood of touches keeps only the newest.
    if (pending_.size() >= size_t(kMaxVoices)) pending_.erase(pending_.begin());
    // Gain becomes fixed point with 15 fraction bits: 0.5 is stored as 16384, and a sample of 1000
    // mixes as (1000 * 16384) >> 15 = 500.
    pending_.push_back(Voice{std::move(sound), 0, int32_t(std::lround(g * 32768.f))});
    return true;
}

void Mixer::stopAll()
{
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.clear();
    // voices_ belongs to the device's thread, so the next mix clears it. A sound started after
    // this call but before that mix still plays.
    stopRequested_ = true;
}

void Mixer::mix(int16_t* out, int frames)
{
    TE_CHECK(frames >= 0);
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        if (stopRequested_) {
            voices_.clear();
            stopRequested_ = false;
        }
        for (Voice& v : pending_) {
            if (voices_.size() >= size_t(kMaxVoices)) voices_.erase(voices_.begin());
            voices_.push_back(std::move(v));
        }
        pending_.clear();
    }
    const size_t samples = size_t(frames) * size_t(channels_);
    sum_.assign(samples, 0);
    for (Voice& v : voices_) {
        const SoundData& s = *v.sound;
        if (v.frame == 0) begun_.fetch_add(1);
        // A 300-frame sound in 256-frame mixes gives 256 frames, then 44, and is dropped at the
        // end of that second mix.
        const size_t n = std::min(size_t(frames), s.frames() - v.frame);
        const int16_t* src = s.samples.data() + v.frame * size_t(s.channels);
        if (s.channels == channels_) {
            for (size_t i = 0; i < n * size_t(channels_); ++i) sum_[i] += (int32_t(src[i]) * v.gain) >> 15;
        } else {
            for (size_t f = 0; f < n; ++f) {
                const int32_t x = (int32_t(src[f]) * v.gain) >> 15;
                for (int c = 0; c < channels_; ++c) sum_[f * size_t(channels_) + size_t(c)] += x;
            }
        }
        v.frame += n;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.frame >= v.sound->frames(); }),
                  voices_.end());
    playing_.store(int(voices_.size()));
    for (size_t i = 0; i < samples; ++i) out[i] = int16_t(std::clamp(sum_[i], -32768, 32767));
}

} // namespace te
