// Touches: which view a drag drives, when a press opens its tile, and that
// every view that took a touch hears its end.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace hometest;

// The food strip (one row) fully in view, its bottom 100 points up.
constexpr float kFoodInView = 910;

struct Moved
{
    float strip, page;
};

// A finger from the centre of a tile, straight along (dx, dy) window points.
Moved DragFrom(HomeRig& rig, int typeId, int item, te::Vec2 d)
{
    te::ui::ScrollView* strip = rig.panel->GetStrip(typeId);
    te::ui::ScrollView* page = rig.panel->GetPage();
    const float stripX = strip->getInnerContainerPosition().x, pageY = page->getInnerContainerPosition().y;
    const te::Vec2 from = rig.CellWindow(typeId, item);
    // One move decides: touches land on whole window points.
    rig.session.script().down(0, from);
    rig.session.script().move(0, from + d);
    rig.session.script().up(0, from + d);
    rig.session.runScript();
    return {strip->getInnerContainerPosition().x - stripX, page->getInnerContainerPosition().y - pageY};
}

TEST(HomeTouch, TheDragAngleChoosesTheStripOrThePage)
{
    struct Case
    {
        const char* degrees;
        te::Vec2 d; // window points, y down
        bool sideways;
    };
    const Case cases[] = {
        {"0", {-60, 0}, true},          {"49.96", {-100, -119}, true},  {"50.19", {-100, -120}, false},
        {"90", {0, -60}, false},        {"129.81", {100, -120}, false}, {"130.04", {100, -119}, true},
        {"-50.19", {-100, 120}, false},
    };
    for (const Case& c : cases) {
        HomeRig rig(StandardCatalogue());
        rig.JumpPage(kFoodInView);
        rig.Frames(1);
        const Moved m = DragFrom(rig, 2, 1, c.d);
        if (c.sideways) {
            EXPECT_NE(m.strip, 0) << c.degrees;
            EXPECT_EQ(m.page, 0) << c.degrees;
        } else {
            EXPECT_EQ(m.strip, 0) << c.degrees;
            EXPECT_NE(m.page, 0) << c.degrees;
        }
        EXPECT_TRUE(rig.host.log.calls.empty()) << c.degrees << ": a drag opens nothing";
    }
}

TEST(HomeTouch, APressOpensItsTileUnlessTheFingerTravels)
{
    struct Case
    {
        const char* what;
        float travel;
        int fills;
        const char* call; // nullptr: nothing opens
    };
    const Case cases[] = {
        {"a plain tap opens the board", 0, -1, "ShowDrawPanel 20902 0"},
        {"four points still opens", 4, -1, "ShowDrawPanel 20902 0"},
        {"six points lets go", 6, -1, nullptr},
        {"a started picture opens the work dialog", 0, 3, "ShowUI 5 20902"},
    };
    for (const Case& c : cases) {
        HomeRig rig(StandardCatalogue());
        if (c.fills >= 0) GameDB::GetInstance()->ChangeImage(20902, 6, c.fills);
        rig.JumpPage(kFoodInView);
        rig.Frames(1);
        DragFrom(rig, 2, 1, te::Vec2(c.travel, 0));
        if (c.call) {
            EXPECT_EQ(rig.host.log.Lines(), std::vector<std::string>{c.call}) << c.what;
        } else {
            EXPECT_TRUE(rig.host.log.calls.empty()) << c.what;
        }
        EXPECT_FLOAT_EQ(rig.Tile(2, 1)->getScale(), 1.0f) << c.what;
        EXPECT_TRUE(rig.messages.empty()) << c.what;
    }
}

TEST(HomeTouch, ATapLeavesNoViewHoldingTheFingerAndTheNextDragScrolls)
{
    HomeRig rig(StandardCatalogue());
    rig.JumpPage(kFoodInView);
    rig.Frames(1);
    rig.session.script().tap(rig.CellWindow(2, 0));
    rig.session.runScript();
    EXPECT_FALSE(rig.panel->GetStrip(2)->isScrolling());
    EXPECT_FALSE(rig.panel->GetPage()->isScrolling());
    // A new finger on the same strip drives it.
    const Moved m = DragFrom(rig, 2, 1, te::Vec2(-100, 0));
    EXPECT_NE(m.strip, 0);
}

TEST(HomeTouch, ATouchOutsideEveryCellPressesNothing)
{
    HomeRig rig(StandardCatalogue());
    // At the bottom of the page the tall strip's last row is in view; it
    // has two columns, so its right part holds no cell.
    rig.JumpPage(rig.panel->GetPage()->getInnerContainerSize().height - kHeight);
    // The strip was far enough down to be parked: its pictures come at the build pace.
    for (int i = 0; i < 60 && rig.State(4, 3) != MainPanel::ITEM_CREATED; ++i) rig.Frames(1);
    te::Vec2 lastRow = rig.CellWindow(4, 3);
    rig.session.script().tap(te::Vec2(650, lastRow.y));
    rig.session.runScript();
    EXPECT_TRUE(rig.host.log.calls.empty());
    EXPECT_TRUE(rig.messages.empty());
    rig.session.script().tap(lastRow);
    rig.session.runScript();
    EXPECT_EQ(rig.host.log.Lines(), std::vector<std::string>{"ShowDrawPanel 40904 0"});
}

TEST(HomeTouch, AHiddenPanelTakesNoTouch)
{
    HomeRig rig(StandardCatalogue());
    rig.JumpPage(kFoodInView);
    rig.Frames(1);
    rig.panel->setVisible(false);
    rig.session.script().tap(rig.CellWindow(2, 0));
    rig.session.runScript();
    EXPECT_TRUE(rig.host.log.calls.empty());
}

} // namespace
