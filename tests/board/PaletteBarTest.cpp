// The palette bar on its own: which colour a key or a finished colour moves
// to, one ring for the selection, the strip following it, the completed marks.
#include "PartStage.h"

#include "board/PaletteBar.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

namespace {

struct PaletteRig
{
    explicit PaletteRig(BoardModel m, bool numbered = true, float width = 720, bool centred = false)
        : model(std::move(m))
    {
        bar.Build(stage.scene, model, width, numbered, centred,
                  [this](te::ui::Widget* b) { touched.push_back(b); });
    }
    PartStage stage;
    BoardModel model;
    PaletteBar bar;
    std::vector<te::ui::Widget*> touched;
};

TEST(PaletteBar, MovesSkipFinishedColoursRoundThePalette)
{
    PaletteRig r(RowsModel(5, 3, {2, 4}));
    EXPECT_EQ(r.bar.Selected(), 0);
    EXPECT_EQ(r.bar.FirstUnfinished(), 1);
    // From no selection a step forward starts at the first, back at the last.
    EXPECT_EQ(r.bar.UnfinishedNeighbour(1), 1);
    EXPECT_EQ(r.bar.UnfinishedNeighbour(-1), 5);
    struct Case
    {
        int selected, step, neighbour, nextAfter;
    } cases[] = {
        {3, 1, 5, 5},
        {3, -1, 1, 5},
        {5, 1, 1, 1}, // round the end
        {1, -1, 5, 3},
    };
    for (const Case& c : cases) {
        r.bar.Select(r.bar.Button(c.selected));
        ASSERT_EQ(r.bar.Selected(), c.selected);
        EXPECT_EQ(r.bar.UnfinishedNeighbour(c.step), c.neighbour) << c.selected << " by " << c.step;
        EXPECT_EQ(r.bar.NextUnfinishedAfter(c.selected), c.nextAfter) << c.selected;
    }

    PaletteRig done(RowsModel(3, 2, {1, 2, 3}));
    EXPECT_EQ(done.bar.FirstUnfinished(), 1);
    EXPECT_EQ(done.bar.UnfinishedNeighbour(1), 0);
    EXPECT_EQ(done.bar.NextUnfinishedAfter(2), 0);
}

TEST(PaletteBar, AShortStripStandsInTheMiddleWhenAskedAndWhenItFits)
{
    struct Case
    {
        int colours;
        float width;
        bool centred;
        bool inTheMiddle;
    } cases[] = {
        {5, 720, false, false}, // a phone's: from the left
        {5, 2048, true, true},
        {16, 2048, true, true},  // 2016 points of buttons in 2048
        {17, 2048, true, false}, // longer than the bar: it scrolls from the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours in " << c.width);
        PaletteRig r(RowsModel(c.colours, 2), true, c.width, c.centred);
        const float first = r.bar.Button(1)->getPositionX(), last = r.bar.Button(c.colours)->getPositionX();
        if (c.inTheMiddle) {
            EXPECT_NEAR((first + last) / 2, c.width / 2, 0.01f);
        } else {
            EXPECT_NEAR(first, 63, 0.01f);
        }
        EXPECT_NEAR(last - first, float(c.colours - 1) * 126, 0.01f) << "the buttons keep their pitch";
    }
}

TEST(PaletteBar, OneButtonIsRingedAndTheStripScrollsToIt)
{
    PaletteRig r(RowsModel(12, 2));
    auto* strip = dynamic_cast<te::ui::ScrollView*>(r.bar.Button(1)->getParent()->getParent());
    ASSERT_NE(strip, nullptr);
    const float startX = strip->getInnerContainerPosition().x;

    te::ui::Widget* ten = r.bar.Button(10);
    EXPECT_TRUE(r.bar.Select(ten));
    EXPECT_FALSE(r.bar.Select(ten)); // already chosen: nothing changes
    EXPECT_EQ(r.bar.Selected(), 10);
    EXPECT_FLOAT_EQ(ten->getScale(), 1.0f);
    EXPECT_LT(r.bar.Button(1)->getScale(), 1.0f);
    r.stage.session.step(20);
    EXPECT_LT(strip->getInnerContainerPosition().x, startX - 500); // colour 10 came into view

    EXPECT_TRUE(r.bar.Select(r.bar.Button(1)));
    EXPECT_LT(ten->getScale(), 1.0f);
    r.bar.Clear();
    EXPECT_EQ(r.bar.Selected(), -1);
    EXPECT_TRUE(r.bar.Select(r.bar.Button(1))); // chosen again after a clear
    EXPECT_EQ(r.bar.Button(0), nullptr);
    EXPECT_EQ(r.bar.Button(13), nullptr);
}

TEST(PaletteBar, CompletedMarksFollowTheCountsAndNumbersTheBar)
{
    PaletteRig r(RowsModel(4, 3, {2, 4}));
    r.bar.ShowAllCompletedMarks();
    for (int k = 1; k <= 4; ++k) {
        te::Node* ok = r.bar.Button(k)->getChildByName("ok");
        EXPECT_EQ(ok && ok->isVisible(), k == 2 || k == 4) << k;
        EXPECT_NE(r.bar.Button(k)->getChildByName("num"), nullptr);
    }
    r.model.ClearFills();
    EXPECT_FALSE(r.bar.ShowCompletedMark(2));
    EXPECT_FALSE(r.bar.Button(2)->getChildByName("ok")->isVisible());

    PaletteRig plain(RowsModel(2, 2), false);
    EXPECT_EQ(plain.bar.Button(1)->getChildByName("num"), nullptr);
}

} // namespace
