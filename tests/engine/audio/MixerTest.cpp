// The mixer: sounds added together sample by sample, clipped, spread from
// mono to every channel, ended when they run out, the oldest giving way.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

te::SoundRef Sound(int rate, int channels, std::vector<int16_t> samples)
{
    auto s = std::make_shared<te::SoundData>();
    s->sampleRate = rate;
    s->channels = channels;
    s->samples = std::move(samples);
    return s;
}

std::vector<int16_t> Mix(te::Mixer& m, int frames)
{
    std::vector<int16_t> out(size_t(frames) * size_t(m.channels()), -1);
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, SoundsAddUpAndClip)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<int16_t>> sounds; // mono, at the mixer's rate
        float gain;
        std::vector<int16_t> expect; // stereo frames
    } cases[] = {
        {"silence", {}, 1, {0, 0, 0, 0}},
        {"one sound on both channels, then silence", {{100, -200}}, 1, {100, 100, -200, -200, 0, 0}},
        {"two sounds add", {{100, 100}, {50, -300}}, 1, {150, 150, -200, -200}},
        {"the sum clips high and low", {{30000, -30000}, {30000, -30000}}, 1, {32767, 32767, -32768, -32768}},
        {"half gain", {{1000, -1000}}, 0.5f, {500, 500, -500, -500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        te::Mixer m(48000, 2);
        for (const auto& s : c.sounds) ASSERT_TRUE(m.start(Sound(48000, 1, s), c.gain));
        EXPECT_EQ(Mix(m, int(c.expect.size() / 2)), c.expect);
        EXPECT_EQ(m.playing(), 0) << "every sound has run out";
        EXPECT_EQ(m.begun(), c.sounds.size());
    }
}

TEST(Mixer, ASoundPlaysOnAcrossMixes)
{
    te::Mixer m(48000, 1);
    ASSERT_TRUE(m.start(Sound(48000, 1, {1, 2, 3, 4, 5})));
    EXPECT_EQ(Mix(m, 2), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(m.playing(), 1);
    // Started between mixes: joins at the next one, from its own start.
    ASSERT_TRUE(m.start(Sound(48000, 1, {10, 10})));
    EXPECT_EQ(Mix(m, 4), (std::vector<int16_t>{13, 14, 5, 0}));
    EXPECT_EQ(m.playing(), 0);
    EXPECT_EQ(m.begun(), 2u);
}

TEST(Mixer, StereoSoundsKeepTheirChannels)
{
    te::Mixer m(44100, 2);
    ASSERT_TRUE(m.start(Sound(44100, 2, {1, -1, 2, -2})));
    EXPECT_EQ(Mix(m, 2), (std::vector<int16_t>{1, -1, 2, -2}));
}

TEST(Mixer, SoundsItCannotPlayAreRefused)
{
    te::Mixer m(48000, 1);
    EXPECT_FALSE(m.start(nullptr));
    EXPECT_FALSE(m.start(Sound(48000, 1, {})));
    EXPECT_FALSE(m.start(Sound(44100, 1, {1})));
    EXPECT_FALSE(m.start(Sound(48000, 2, {1, 1})));
    EXPECT_EQ(Mix(m, 1), (std::vector<int16_t>{0}));
}

TEST(Mixer, TheOldestVoiceGivesWayAndStopAllSilences)
{
    te::Mixer m(48000, 1);
    // Voice i plays 1 << i for a long time: the sum says which are left.
    for (int i = 0; i < te::Mixer::kMaxVoices + 2; ++i)
        ASSERT_TRUE(m.start(Sound(48000, 1, std::vector<int16_t>(100, int16_t(i < 2 ? 9999 : 1)))));
    EXPECT_EQ(Mix(m, 1), (std::vector<int16_t>{int16_t(te::Mixer::kMaxVoices)})) << "the first two dropped";
    EXPECT_EQ(m.playing(), te::Mixer::kMaxVoices);
    m.stopAll();
    EXPECT_EQ(Mix(m, 1), (std::vector<int16_t>{0}));
    EXPECT_EQ(m.playing(), 0);
}

} // namespace
