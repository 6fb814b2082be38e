// The page: which strips, how tiles are laid out, built and released.
#include "HomeRig.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace hometest;

TEST(HomeLayout, OneStripPerTypeWithPicturesInTableOrder)
{
    HomeRig rig(StandardCatalogue());
    // The empty type gets no strip; the type listed twice gets its first listing's one.
    EXPECT_EQ(rig.panel->GetStripTypes(), (std::vector<int>{1, 2, 4}));
    EXPECT_FLOAT_EQ(rig.panel->GetStrip(1)->getContentSize().height, 2 * 280) << "two rows";
    EXPECT_FLOAT_EQ(rig.panel->GetStrip(4)->getContentSize().height, 4 * 280) << "nine rows count as four";
    // 9 pictures in 2 rows: 5 columns; index 4 is column 2, top row.
    EXPECT_FLOAT_EQ(rig.panel->GetStrip(1)->getInnerContainerSize().width, 1400);
    te::ui::TileRect cell = rig.panel->GetGrid(1)->geometry().cell(4);
    EXPECT_FLOAT_EQ(cell.x, 560);
    EXPECT_FLOAT_EQ(cell.y, 0);
    EXPECT_EQ(rig.panel->GetGrid(1)->geometry().cell(5).y, 280) << "down the column first";

    // Strips, titles, the carousel and the search field, bottom up from the menu's band.
    te::ui::ScrollView* page = rig.panel->GetPage();
    EXPECT_FLOAT_EQ(page->getInnerContainerSize().height,
                    120 + (1120 + 85) + (280 + 85) + (560 + 85) + 280 + 100);
    const te::Node* field = page->getContainerChildByName("search_field");
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->getPositionY(), page->getInnerContainerSize().height - 50) << "at the top";
    EXPECT_FLOAT_EQ(rig.panel->GetStrip(4)->getPositionY(), 120);
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, kHeight - page->getInnerContainerSize().height)
        << "the page opens at its top";
    EXPECT_NE(page->getContainerChildByName("more_2"), nullptr);
    EXPECT_NE(page->getContainerChildByName("title_2"), nullptr);
}

TEST(HomeLayout, BuildsAheadOfTheViewOneTileEveryFifthFrame)
{
    HomeRig rig(StandardCatalogue());
    // One row: the three visible columns at once, the fourth through the queue.
    for (int i = 0; i < 3; ++i) EXPECT_NE(rig.Tile(2, i), nullptr) << i;
    rig.Frames(30);
    EXPECT_NE(rig.Tile(2, 3), nullptr);
    EXPECT_FALSE(rig.panel->GetGrid(2)->hasTile(4)) << "column 4 waits for the strip to move";

    // A wanted tile shows its frame and placeholder at once; its picture
    // comes at the build pace, the counter having held while nothing waited.
    rig.JumpStrip(2, 1);
    ASSERT_NE(rig.Tile(2, 4), nullptr);
    EXPECT_NE(rig.Tile(2, 4)->getChildByName("frame"), nullptr);
    EXPECT_NE(rig.Tile(2, 4)->getChildByName("placeholder"), nullptr);
    rig.Frames(4);
    EXPECT_FALSE(rig.panel->GetGrid(2)->isFilled(4));
    EXPECT_EQ(rig.Tile(2, 4)->getChildByName("image"), nullptr);
    rig.Frames(1);
    EXPECT_TRUE(rig.panel->GetGrid(2)->isFilled(4));
    EXPECT_EQ(rig.State(2, 4), MainPanel::ITEM_CREATED);
    EXPECT_NE(rig.Tile(2, 4)->getChildByName("image"), nullptr);
    EXPECT_EQ(rig.Tile(2, 4)->getChildByName("placeholder"), nullptr) << "the picture replaces it";

    // Two rows: columns 0..3 are indices 0..7.
    for (int i = 0; i < 8; ++i) EXPECT_NE(rig.Tile(1, i), nullptr) << i;
    EXPECT_FALSE(rig.panel->GetGrid(1)->hasTile(8));
}

TEST(HomeLayout, AFlingLeavesNoHolesAndFarTilesComeBack)
{
    HomeRig rig(StandardCatalogue());
    te::ui::TileGrid* grid = rig.panel->GetGrid(2);
    // Ten columns in one frame.
    rig.JumpStrip(2, 10 * 280 + 100);
    // In the fling's own frame each wanted cell already shows a frame and its placeholder.
    const te::ui::ItemRange first = grid->lookAheadItems();
    ASSERT_FALSE(first.empty());
    for (int i = first.first; i < first.last; ++i) {
        ASSERT_NE(rig.Tile(2, i), nullptr) << i;
        EXPECT_NE(rig.Tile(2, i)->getChildByName("frame"), nullptr) << i;
        EXPECT_NE(rig.Tile(2, i)->getChildByName("placeholder"), nullptr) << i;
    }
    rig.Frames(60);
    const te::ui::ItemRange wanted = grid->lookAheadItems();
    EXPECT_LE(wanted.first, 10);
    EXPECT_GE(wanted.last, 15) << "columns c .. c + 4";
    for (int i = wanted.first; i < wanted.last; ++i) EXPECT_NE(rig.Tile(2, i), nullptr) << i;
    EXPECT_FALSE(grid->hasTile(0)) << "more than eight columns away";
    EXPECT_EQ(rig.State(2, 0), MainPanel::ITEM_READY);
    EXPECT_EQ((*rig.panel->GetItems(2))[0].node, nullptr);

    rig.JumpStrip(2, 0);
    rig.Frames(60);
    ASSERT_NE(rig.Tile(2, 0), nullptr);
    EXPECT_EQ(rig.State(2, 0), MainPanel::ITEM_CREATED);
    EXPECT_NE(rig.Tile(2, 0)->getChildByName("image"), nullptr);
}

TEST(HomeLayout, StripsFarDownThePageKeepNoTilesAndOffScreenOnesAreHidden)
{
    HomeRig rig(StandardCatalogue());
    ASSERT_NE(rig.Tile(1, 0), nullptr);
    EXPECT_FALSE(rig.panel->GetStrip(2)->isVisible()) << "below the window at the top of the page";

    // At the bottom the first strip is more than two window heights above the view.
    rig.JumpPage(rig.panel->GetPage()->getInnerContainerSize().height - kHeight);
    rig.Frames(30);
    EXPECT_FALSE(rig.panel->GetStrip(1)->isVisible());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rig.Tile(1, i), nullptr) << i;
    EXPECT_EQ(rig.State(1, 0), MainPanel::ITEM_READY);
    EXPECT_TRUE(rig.panel->GetStrip(4)->isVisible());

    rig.JumpPage(0);
    rig.Frames(60);
    EXPECT_TRUE(rig.panel->GetStrip(1)->isVisible());
    ASSERT_NE(rig.Tile(1, 0), nullptr);
    EXPECT_EQ(rig.State(1, 0), MainPanel::ITEM_CREATED);
}

} // namespace
