// The settings tab: the two switches read back from "setting.data", and the links.
#include "GameStage.h"

#include "content/GameDB.h"
#include "shell/Game.h"

using gamestage::GameStage;

namespace {

class Settings : public GameStage
{
};

TEST_F(Settings, EachSwitchFlipsItsByteAndItsMark)
{
    tap("menu/setting");
    EXPECT_EQ(game->GetCurrentPanel(), PANEL_SETTING);
    struct Row
    {
        const char* name;
        size_t byte;
    } rows[] = {{"switch1", 32}, {"switch2", 33}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string base = std::string(row.name) + "/";
        EXPECT_NE(find(base + "tag"), nullptr) << "on at first";
        tap(base + "btn");
        frames(1);
        std::vector<uint8_t> data = file("setting.data");
        ASSERT_GT(data.size(), row.byte);
        EXPECT_EQ(data[row.byte], 1);
        EXPECT_EQ(find(base + "tag"), nullptr) << "the mark is hidden";
        tap(base + "btn");
        frames(1);
        data = file("setting.data");
        EXPECT_EQ(data[row.byte], 0);
        EXPECT_NE(find(base + "tag"), nullptr);
    }
}

TEST_F(Settings, TheLinksCallTheHostAndTheRatingLinkLeavesTheMarkAlone)
{
    tap("menu/setting");
    tap("facebook/btn");
    tap("praise/btn");
    tap("restore/btn");
    EXPECT_EQ(bridge.count("ContactUs"), 1);
    EXPECT_EQ(bridge.count("Praise"), 1);
    // The host picks the backup; nothing is restored before it answers.
    EXPECT_EQ(bridge.count("PickBackup"), 1);
    EXPECT_EQ(GameDB::GetInstance()->praiseDone, 0);
}

} // namespace
