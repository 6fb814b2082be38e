// The built sounds: every cue the game plays is a file of the pack stage that
// the engine's reader takes, at the rate the device opens, short and soft.
#include "StagedContent.h"

#include "content/SoundCues.h"

#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace content_ui {
namespace {

TEST(SoundFiles, EveryCueIsAShortSoftSoundAtTheDevicesRate)
{
    const struct
    {
        SoundCue cue;
        double longest; // seconds: a fill sound must not blur into the next touch
    } cues[] = {{SoundCue::Tap, 0.1},
                {SoundCue::RightFill, 0.2},
                {SoundCue::WrongFill, 0.3},
                {SoundCue::ColourDone, 0.6},
                {SoundCue::PictureDone, 2.0}};
    for (const auto& c : cues) {
        SCOPED_TRACE(SoundCueFile(c.cue));
        const std::string bytes = ReadFile(StagedPath(SoundCueFile(c.cue)));
        te::SoundData sound;
        std::string why;
        ASSERT_TRUE(te::decodeWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sound, why))
            << why;
        EXPECT_EQ(sound.sampleRate, te::SdlAudioOutput::kSampleRate);
        EXPECT_GT(sound.seconds(), 0.02);
        EXPECT_LE(sound.seconds(), c.longest);
        int peak = 0;
        for (int16_t s : sound.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 32767 / 20) << "audible";
        EXPECT_LT(peak, 32767 / 2) << "soft, with room for a few at once";
        // It ends in silence: no click as the voice stops.
        EXPECT_LT(std::abs(int(sound.samples.back())), 64);
    }
}

} // namespace
} // namespace content_ui
