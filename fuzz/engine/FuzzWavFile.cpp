// Sound files come with the pack: any bytes must decode or be refused, and a
// decoded sound must hold whole frames of the format it claims.
#include "engine/audio/WavFile.h"
#include "engine/core/Check.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::SoundData sound;
    std::string why;
    if (te::decodeWav(data, size, sound, why)) {
        TE_CHECK(sound.channels == 1 || sound.channels == 2);
        TE_CHECK(sound.samples.size() % size_t(sound.channels) == 0);
        TE_CHECK(sound.samples.size() * 2 <= size);
    } else {
        TE_CHECK(!why.empty() && sound.samples.empty());
    }
    return 0;
}
