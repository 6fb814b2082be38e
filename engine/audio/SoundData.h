// A decoded sound: 16-bit PCM samples, interleaved when there is more than
// one channel, at the rate they were recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace te {

struct SoundData
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

// Sounds are shared between the cache that read them and the voices playing them.
using SoundRef = std::shared_ptr<const SoundData>;

} // namespace te
