// Playing files by name into the headless backend's sound log: what a run
// would have played, when, and the files that cannot play.
#include "engine/audio/SoundPlayer.h"
#include "engine/audio/SoundLog.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/platform/FileUtils.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void WriteSound(const std::string& path, std::vector<int16_t> samples)
{
    te::SoundData s;
    s.sampleRate = 48000;
    s.channels = 1;
    s.samples = std::move(samples);
    const std::vector<uint8_t> bytes = te::encodeWav(s);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct PlayerFixture : ::testing::Test
{
    testsupport::TempDir dir{"sound"};
    te::HeadlessBackend backend{64, 64};

    void SetUp() override
    {
        ASSERT_TRUE(backend.open());
        te::FileUtils::instance().addSearchPath(dir.path(), true);
        te::SoundPlayer::instance().clearCache();
        te::SoundPlayer::instance().setOutput(backend.audio());
    }
    void TearDown() override
    {
        te::SoundPlayer::instance().setOutput(nullptr);
        te::SoundPlayer::instance().clearCache();
        te::FileUtils::instance().setSearchPaths({});
        backend.close();
    }
};

TEST_F(PlayerFixture, PlaysAreLoggedOnTheVirtualClock)
{
    WriteSound(dir / "tick.wav", {1, 2, 3});
    backend.soundLog().setFile(dir / "sounds.log");
    EXPECT_FALSE(te::SoundPlayer::instance().play("missing.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sounds.log")) << "nothing played yet";
    EXPECT_TRUE(te::SoundPlayer::instance().play("tick.wav"));
    for (int i = 0; i < 30; ++i) backend.waitForNextFrame(1.0 / 60);
    EXPECT_TRUE(te::SoundPlayer::instance().play("tick.wav"));

    const auto& entries = backend.soundLog().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "tick.wav");
    EXPECT_NEAR(entries[1].time, 0.5, 1e-9);
    EXPECT_EQ(testsupport::ReadFile(dir / "sounds.log"), "0.000 tick.wav\n0.500 tick.wav\n");
}

TEST_F(PlayerFixture, FilesThatCannotPlayAreNotLogged)
{
    std::ofstream(dir / "text.wav") << "not a sound";
    WriteSound(dir / "empty.wav", {});
    for (const char* file : {"missing.wav", "text.wav", "empty.wav"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(te::SoundPlayer::instance().play(file));
        EXPECT_FALSE(te::SoundPlayer::instance().play(file)) << "the second try fails the same way";
    }
    EXPECT_TRUE(backend.soundLog().entries().empty());
}

TEST_F(PlayerFixture, WithoutAnOutputNothingPlays)
{
    WriteSound(dir / "tick.wav", {1});
    te::SoundPlayer::instance().setOutput(nullptr);
    EXPECT_FALSE(te::SoundPlayer::instance().play("tick.wav"));
    EXPECT_NE(te::SoundPlayer::instance().load("tick.wav"), nullptr) << "still read for later";
    EXPECT_TRUE(backend.soundLog().entries().empty());
}

} // namespace
