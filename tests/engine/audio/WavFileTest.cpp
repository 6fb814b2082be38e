// The sound file format: what the writer makes the reader reads back, and
// every way a file can be wrong is refused with a reason and an empty sound.
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

te::SoundData Sound(int rate, int channels, std::vector<int16_t> samples)
{
    te::SoundData s;
    s.sampleRate = rate;
    s.channels = channels;
    s.samples = std::move(samples);
    return s;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(WavFile, WhatIsWrittenReadsBack)
{
    for (const te::SoundData& in : {Sound(48000, 1, {0, 1, -1, 32767, -32768, 1234}),
                                    Sound(22050, 2, {5, -5, 300, -300}), Sound(8000, 1, {7})}) {
        const std::vector<uint8_t> bytes = te::encodeWav(in);
        EXPECT_EQ(bytes.size(), 44 + in.samples.size() * 2);
        te::SoundData out;
        std::string why;
        ASSERT_TRUE(te::decodeWav(bytes.data(), bytes.size(), out, why)) << why;
        EXPECT_EQ(out.sampleRate, in.sampleRate);
        EXPECT_EQ(out.channels, in.channels);
        EXPECT_EQ(out.samples, in.samples);
    }
}

// Chunks the reader does not know are stepped over, odd ones with their pad byte.
TEST(WavFile, UnknownChunksAreSkipped)
{
    std::vector<uint8_t> bytes = te::encodeWav(Sound(48000, 1, {10, 20, 30}));
    const uint8_t extra[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 36, std::begin(extra), std::end(extra));
    Put32(bytes, 4, uint32_t(bytes.size() - 8));
    te::SoundData out;
    std::string why;
    ASSERT_TRUE(te::decodeWav(bytes.data(), bytes.size(), out, why)) << why;
    EXPECT_EQ(out.samples, (std::vector<int16_t>{10, 20, 30}));
}

TEST(WavFile, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = te::encodeWav(Sound(48000, 1, {1, 2, 3, 4}));
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    auto changed = [&](size_t at, uint32_t v, int width) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
        return b;
    };
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> dataFirst = good;
    std::memcpy(dataFirst.data() + 12, "junk", 4);
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"not RIFF", changed(0, 0x46464952 ^ 1, 4), "not a RIFF WAVE file"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 10), "not a RIFF WAVE file"},
        {"samples cut short", std::vector<uint8_t>(good.begin(), good.end() - 2),
         "a chunk runs past the end"},
        {"huge chunk length", changed(40, 0xfffffff0u, 4), "a chunk runs past the end"},
        {"float samples", changed(20, 3, 2), "not 16-bit PCM"},
        {"8-bit samples", changed(34, 8, 2), "not 16-bit PCM"},
        {"six channels", changed(22, 6, 2), "not one or two channels"},
        {"no channels", changed(22, 0, 2), "not one or two channels"},
        {"rate 100", changed(24, 100, 4), "a sample rate outside"},
        {"block size", changed(32, 3, 2), "a block size that does not match"},
        {"short format", changed(16, 8, 4), "the format chunk is too short"},
        {"no samples", noData, "no samples"},
        {"samples before a format", dataFirst, "samples before the format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        te::SoundData out = Sound(1, 1, {9});
        std::string why;
        EXPECT_FALSE(te::decodeWav(c.bytes.data(), c.bytes.size(), out, why));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_TRUE(out.samples.empty());
        EXPECT_EQ(out.channels, 0);
    }
}

} // namespace
