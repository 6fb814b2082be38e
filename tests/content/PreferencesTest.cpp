// "preferences.json": defaults, damaged files, the round trip, members of a
// later version kept, and the settings block left alone.
#include "content/Preferences.h"
#include "content/GameDB.h"
#include "support/ByteBuilder.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace testsupport;

namespace {

// A new player (no file) starts with clear numbers and sound on; a player who chose
// keeps the choice; what cannot be read counts as no choice.
TEST(Preferences, MissingDamagedOrOddFilesReadAsTheDefaults)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file
        bool clearNumbers;
    } cases[] = {
        {"new player, no file", nullptr, true},
        {"file without the option", "{\"laterOption\":3}", true},
        {"empty", "", true},
        {"cut short", "{\"clearNumbers\":fa", true},
        {"not an object", "[false]", true},
        {"wrong type", "{\"clearNumbers\":0}", true},
        {"binary", "\x01\x02\xff", true},
        {"chose on", "{\"clearNumbers\":true}", true},
        {"chose off", "{\"clearNumbers\":false}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.text) WriteFile(dir / "preferences.json", c.text);
        EXPECT_EQ(Preferences(dir.path()).ClearNumbers(), c.clearNumbers);
    }
}

// An existing player's choice outlives the new default, through a save.
TEST(Preferences, AnExistingPlayersChoiceIsKept)
{
    TempDir dir;
    {
        GameDB db(dir.path());
        ASSERT_TRUE(db.SaveSetting());
        Preferences p(dir.path());
        EXPECT_TRUE(p.ClearNumbers()); // never chose: the default
        ASSERT_TRUE(p.SetClearNumbers(false));
    }
    EXPECT_FALSE(Preferences(dir.path()).ClearNumbers());
    EXPECT_EQ(ReadFile(dir / "preferences.json"), "{\"clearNumbers\":false,\"sound\":true}\n");
}

// Turned off, the sound stays off across a restart, and the other option with it.
TEST(Preferences, SoundOffSurvivesARestart)
{
    TempDir dir;
    ASSERT_TRUE(Preferences(dir.path()).SetSound(false));
    Preferences again(dir.path());
    EXPECT_FALSE(again.Sound());
    EXPECT_TRUE(again.ClearNumbers());
    ASSERT_TRUE(again.SetSound(true));
    EXPECT_TRUE(Preferences(dir.path()).Sound());
}

TEST(Preferences, ASetOptionIsReadBackAndOtherMembersAreKept)
{
    TempDir dir;
    WriteFile(dir / "preferences.json", "{\"laterOption\":{\"a\":[1,2]},\"clearNumbers\":false}");
    {
        Preferences p(dir.path());
        EXPECT_TRUE(p.SetClearNumbers(true));
    }
    EXPECT_TRUE(Preferences(dir.path()).ClearNumbers());
    const std::string text = ReadFile(dir / "preferences.json");
    EXPECT_NE(text.find("\"laterOption\":{\"a\":[1,2]}"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.temp"));

    // A damaged file is replaced by a whole one at the next save.
    WriteFile(dir / "preferences.json", "{{{");
    Preferences damaged(dir.path());
    EXPECT_TRUE(damaged.ClearNumbers());
    EXPECT_TRUE(damaged.SetClearNumbers(false));
    EXPECT_EQ(ReadFile(dir / "preferences.json"), "{\"clearNumbers\":false,\"sound\":true}\n");
}

TEST(Preferences, NeverTouchTheSettingsBlock)
{
    TempDir dir;
    {
        GameDB db(dir.path());
        db.longPressShakeOff = 1;
        ASSERT_TRUE(db.SaveSetting());
    }
    auto setting = ReadBytes(dir / "setting.data");
    ASSERT_FALSE(setting.empty());
    // Bytes the database does not interpret must survive too.
    setting.back() ^= 0x5a;
    {
        std::ofstream out(dir / "setting.data", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(setting.data()), std::streamsize(setting.size()));
    }
    Preferences p(dir.path());
    ASSERT_TRUE(p.SetClearNumbers(true));
    ASSERT_TRUE(p.SetClearNumbers(false));
    EXPECT_EQ(ReadBytes(dir / "setting.data"), setting);
}

TEST(Preferences, TheGameInstanceReadsTheWritableDirectory)
{
    TempDir dir;
    WriteFile(dir / "preferences.json", "{\"clearNumbers\":false}");
    Preferences::DestroyInstance();
    const std::string before = te::FileUtils::instance().writablePath();
    te::FileUtils::instance().setWritablePath(dir.path());
    EXPECT_FALSE(Preferences::GetInstance()->ClearNumbers());
    EXPECT_EQ(Preferences::GetInstance()->Path(), dir / "preferences.json");
    Preferences::DestroyInstance();
    te::FileUtils::instance().setWritablePath(before);
}

} // namespace
