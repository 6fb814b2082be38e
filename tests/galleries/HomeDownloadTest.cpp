// Tiles of pictures not on the device: asks, marks, retries, and the
// refreshes that follow a download or a changed work.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/scene/Node.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryTile.h"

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

bool Nudged(te::Node* tile)
{
    te::Node* mark = tile ? tile->getChildByName("mark") : nullptr;
    return mark && mark->getActionByTag(gallerytile::kNudgeTag);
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
    EXPECT_TRUE(rig.messages.empty()) << "still loading: the mark answers, not a message";
    EXPECT_TRUE(Nudged(rig.Tile(2, 1)));
    EXPECT_TRUE(rig.host.log.calls.empty());
    EXPECT_EQ(rig.fetch.asks.size(), 3u) << "an ask in flight is not repeated";

    rig.fetch.failed(20902);
    EXPECT_EQ(rig.State(2, 1), MainPanel::ITEM_FAILED);
    EXPECT_FALSE(Pulses(rig.Tile(2, 1))) << "the retry mark stands still";
    ASSERT_NE(rig.Tile(2, 1)->getChildByName("mark"), nullptr);
    EXPECT_EQ(rig.panel->AwaitedType(), -1) << "given up: the waiting tap is forgotten";

    Tap(rig, 2, 1);
    EXPECT_EQ(rig.messages.size(), 1u) << "only a failed download says so";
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
    EXPECT_TRUE(rig.host.log.calls.empty()) << "the retry's tap asked for nothing to open";
    Tap(rig, 2, 1);
    EXPECT_EQ(rig.host.log.Lines(), std::vector<std::string>{"ShowDrawPanel 20902 0"});
}

// A tap on a tile still loading waits for it: the picture opens once built
// if the player is still there, and nothing opens if they moved on.
TEST(HomeDownload, ALoadingTileTappedOpensOnceBuiltIfThePlayerStayed)
{
    enum class Then { Stay, TouchElsewhere, ScrollAway, GiveUp };
    struct Case
    {
        const char* what;
        bool downloading; // else only waiting for its build turn
        Then then;
        bool opens;
    };
    const Case cases[] = {
        {"waits for its build turn", false, Then::Stay, true},
        {"waits for its download", true, Then::Stay, true},
        {"another touch meanwhile", true, Then::TouchElsewhere, false},
        {"scrolled far away meanwhile", false, Then::ScrollAway, false},
        {"the download is given up", true, Then::GiveUp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeRig rig(WithServerOnly());
        rig.JumpPage(kFoodInView);
        const int item = c.downloading ? 1 : 6;
        if (!c.downloading) rig.JumpStrip(2, 5 * 280);
        rig.Frames(1);
        // In view, framed and grey, the picture not in yet.
        ASSERT_NE(rig.Tile(2, item), nullptr);
        ASSERT_NE(rig.Tile(2, item)->getChildByName("placeholder"), nullptr);
        ASSERT_NE(rig.State(2, item), MainPanel::ITEM_CREATED);
        Tap(rig, 2, item);
        EXPECT_TRUE(rig.messages.empty());
        EXPECT_TRUE(Nudged(rig.Tile(2, item)));
        EXPECT_TRUE(rig.host.log.calls.empty()) << "nothing opens before the picture is in";

        if (c.then == Then::TouchElsewhere) Tap(rig, 2, 0);
        if (c.then == Then::ScrollAway) {
            rig.JumpStrip(2, 16 * 280);
            rig.Frames(1);
        }
        if (c.then == Then::GiveUp) rig.fetch.failed(20902);
        if (c.downloading && c.then != Then::GiveUp) {
            rig.Deliver(20902);
            rig.fetch.ready(20902);
        }
        if (c.then == Then::ScrollAway) rig.JumpStrip(2, 5 * 280);
        rig.Frames(30);
        const std::string id = std::to_string((*rig.panel->GetItems(2))[size_t(item)].record->imageId);
        const std::vector<std::string> calls = rig.host.log.Lines();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowDrawPanel " + id + " 0"), c.opens ? 1 : 0);
        EXPECT_TRUE(rig.messages.empty());
    }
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
