// Tiles of pictures not on the device: asks, marks, retries, and the
// refreshes that follow a download or a changed work.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/ui/TileGrid.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace hometest;

constexpr float kFoodInView = 910;

Catalogue WithServerOnly()
{
    Catalogue c = StandardCatalogue();
    c.withoutThumbnail = {20902};
    c.withoutData = {20902, 20903};
    return c;
}

void Tap(HomeRig& rig, int typeId, int item)
{
    rig.session.script().tap(rig.CellWindow(typeId, item));
    rig.session.runScript();
}

bool Pulses(te::Node* tile)
{
    te::Node* mark = tile ? tile->getChildByName("mark") : nullptr;
    return mark && mark->getNumberOfRunningActions() > 0;
}

TEST(HomeDownload, AMissingPictureIsAskedForOnceAndRetriedByATapOnceGivenUp)
{
    HomeRig rig(WithServerOnly());
    EXPECT_EQ(rig.fetch.asks, (std::vector<std::string>{"png 20902", "zb 20902", "zb 20903"}))
        << "one ask per missing file";
    EXPECT_EQ(rig.State(2, 1), MainPanel::ITEM_DOWNLOADING);
    EXPECT_TRUE(Pulses(rig.Tile(2, 1)));
    EXPECT_EQ(rig.Tile(2, 1)->getChildByName("image"), nullptr);

    rig.JumpPage(kFoodInView);
    rig.Frames(1);
    Tap(rig, 2, 1);
    EXPECT_EQ(rig.messages.size(), 1u) << "still loading";
    EXPECT_TRUE(rig.host.log.calls.empty());
    EXPECT_EQ(rig.fetch.asks.size(), 3u) << "an ask in flight is not repeated";

    rig.fetch.failed(20902);
    EXPECT_EQ(rig.State(2, 1), MainPanel::ITEM_FAILED);
    EXPECT_FALSE(Pulses(rig.Tile(2, 1))) << "the retry mark stands still";
    ASSERT_NE(rig.Tile(2, 1)->getChildByName("mark"), nullptr);

    Tap(rig, 2, 1);
    EXPECT_EQ(rig.messages.size(), 2u);
    EXPECT_EQ(rig.fetch.asks,
              (std::vector<std::string>{"png 20902", "zb 20902", "zb 20903", "png 20902", "zb 20902"}));
    EXPECT_EQ(rig.State(2, 1), MainPanel::ITEM_DOWNLOADING);
    EXPECT_TRUE(Pulses(rig.Tile(2, 1)));

    rig.Deliver(20902);
    rig.fetch.ready(20902);
    rig.Frames(5);
    EXPECT_EQ(rig.State(2, 1), MainPanel::ITEM_CREATED);
    EXPECT_NE(rig.Tile(2, 1)->getChildByName("image"), nullptr);
    EXPECT_EQ(rig.Tile(2, 1)->getChildByName("mark"), nullptr);
    Tap(rig, 2, 1);
    EXPECT_EQ(rig.host.log.Lines(), std::vector<std::string>{"ShowDrawPanel 20902 0"});
}

TEST(HomeDownload, ATileNotYetBuiltSaysStillLoading)
{
    HomeRig rig(StandardCatalogue());
    rig.JumpPage(kFoodInView);
    rig.JumpStrip(2, 5 * 280);
    rig.Frames(1);
    // The visible cells are queued; the first of them waits for its frame.
    ASSERT_FALSE(rig.panel->GetGrid(2)->hasTile(6));
    Tap(rig, 2, 6);
    EXPECT_EQ(rig.messages.size(), 1u);
    EXPECT_TRUE(rig.host.log.calls.empty());
}

TEST(HomeDownload, ChangedWorksRedrawTheTileAndTheNewTagLastsUntilAWork)
{
    HomeRig rig(StandardCatalogue(), false, [](int id) { return id != 20901; });
    ASSERT_NE(rig.Tile(2, 0), nullptr);
    EXPECT_NE(rig.Tile(2, 0)->getChildByName("new"), nullptr) << "only a newer table lists it";
    EXPECT_EQ(rig.Tile(2, 1)->getChildByName("new"), nullptr);
    EXPECT_EQ(rig.Tile(2, 0)->getChildByName("completed"), nullptr);

    GameDB::GetInstance()->ChangeImage(20901, 6, 6);
    rig.panel->OnChangedImage(20901);
    EXPECT_EQ(rig.Tile(2, 0)->getChildByName("new"), nullptr);
    EXPECT_NE(rig.Tile(2, 0)->getChildByName("completed"), nullptr);
    EXPECT_NE(rig.Tile(2, 0)->getChildByName("image"), nullptr);

    GameDB::GetInstance()->ResetWorks(20901);
    rig.panel->OnChangedImage(20901);
    EXPECT_EQ(rig.Tile(2, 0)->getChildByName("completed"), nullptr);
}

} // namespace
