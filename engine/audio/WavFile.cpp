/*
 * Converts between WAV bytes and 16-bit samples, assembling each number from single little-endian
 * bytes, so host byte order and alignment do not matter. decodeWav walks the chunks, skips unknown
 * ones and returns at the first data chunk, which must follow a format chunk. encodeWav writes a
 * fixed 44-byte header and then the samples.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Check.h"

#include <cstring>

namespace te {

namespace {

uint32_t readU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t readU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void putU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Empties the sound along with giving the reason, so every refusal in decodeWav is one return
// statement.
bool fail(std::string& why, const char* text, SoundData& out)
{
    why = text;
    out = SoundData();
    return false;
}

} // namespace

bool decodeWav(const uint8_t* data, size_t size, SoundData& out, std::string& why)
{
    out = SoundData();
    if (size > kMaxWavBytes) return fail(why, "larger than a sound may be", out);
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail(why, "not a RIFF WAVE file", out);
    bool haveFormat = false;
    int channels = 0, rate = 0;
    size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header and end the walk without an error.
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const size_t length = readU32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within size, so the subtraction cannot wrap, whereas body
        // + length could where size_t is 32 bits.
        if (length > size - body) return fail(why, "a chunk runs past the end of the file", out);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return fail(why, "the format chunk is too short", out);
            const uint8_t* f = data + body;
            const uint16_t format = readU16(f);
            channels = readU16(f + 2);
            // A rate above the int range turns negative here and fails the range check below.
            rate = int(readU32(f + 4));
            const uint16_t blockAlign = readU16(f + 12);
            const uint16_t bits = readU16(f + 14);
            if (format != 1 || bits != 16) return fail(why, "not 16-bit PCM", out);
            if (channels < 1 || channels > 2) return fail(why, "not one or two channels", out);
            if (rate < 8000 || rate > 192000) return fail(why, "a sample rate outside 8000 to 192000", out);
            if (blockAlign != channels * 2) return fail(why, "a block size that does not match", out);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format channels is still 0, and the frame count below would divide by
            // zero.
            if (!haveFormat) return fail(why, "samples before the format", out);
            const size_t frameBytes = size_t(channels) * 2;
            // Rounds down to whole frames: 10 stereo bytes give 2 frames, 4 samples, and the last
            // 2 bytes are dropped.
            const size_t frames = length / frameBytes;
            out.sampleRate = rate;
            out.channels = channels;
            out.samples.resize(frames * size_t(channels));
            const uint8_t* s = data + body;
            for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(readU16(s + 2 * i));
            return true;
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return fail(why, haveFormat ? "no samples" : "no format chunk", out);
}

std::vector<uint8_t> encodeWav(const SoundData& sound)
{
    TE_CHECK(sound.channels == 1 || sound.channels == 2);
    TE_CHECK(sound.sampleRate > 0);
    const uint32_t dataBytes = uint32_t(sound.frames() * size_t(sound.channels) * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: two mono samples are 4 data bytes, so 40 is
    // written and the file is 48 bytes long.
    putU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, uint16_t(sound.channels));
    putU32(out, uint32_t(sound.sampleRate));
    putU32(out, uint32_t(sound.sampleRate * sound.channels * 2));
    putU16(out, uint16_t(sound.channels * 2));
    putU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putU32(out, dataBytes);
    // Two bytes a sample keep the data length even, so no padding byte follows.
    for (size_t i = 0; i < dataBytes / 2; ++i) putU16(out, uint16_t(sound.samples[i]));
    return out;
}

} // namespace te
