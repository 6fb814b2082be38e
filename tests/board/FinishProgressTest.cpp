// Progress and finishing on their own: the figure the host hears, the half
// picture's meter, and where the finishing sparkles land.
#include "PartStage.h"

#include "board/FinishReward.h"
#include "board/ProgressMeter.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

BoardModel Picture(int cols, int rows, std::vector<uint8_t> cells, std::vector<uint8_t> fills,
                   bool half = false)
{
    BoardModel m;
    EXPECT_TRUE(m.Load(cols, rows, std::move(cells), std::move(fills), {{200, 0, 0}, {0, 200, 0}}, half));
    return m;
}

TEST(BoardProgress, RightCellsInPercentRoundedDown)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> fills;
        int percent;
    } cases[] = {
        {"none", {0, 0, 0, 0, 0, 0}, 0},
        {"one of four", {1, 0, 0, 0, 0, 0}, 25},
        {"a wrong fill counts nothing", {2, 0, 0, 0, 0, 0}, 0},
        {"three of four", {1, 2, 1, 0, 0, 0}, 75},
        {"all", {1, 2, 1, 2, 0, 0}, 100},
    };
    for (const Case& c : cases) {
        // 3 × 2 with two background cells on the bottom row: four to fill.
        const BoardModel m = Picture(3, 2, {1, 2, 1, 2, 0, 0}, c.fills);
        EXPECT_EQ(ProgressPercent(m, false), c.percent) << c.name;
    }
    EXPECT_EQ(ProgressPercent(Picture(2, 1, {0, 0}, {0, 0}), false), 100); // nothing to fill
    const BoardModel half = Picture(4, 1, {1, 2, 1, 2}, {1, 2, 1, 0}, true);
    EXPECT_EQ(ProgressPercent(half, true), half.HalfProgressPercent());
}

TEST(BoardProgress, TheMeterShowsAndReportsOnlyChanges)
{
    PartStage stage;
    te::Node* topBar = te::Node::create();
    stage.scene->addChild(topBar);
    ProgressMeter meter;
    meter.Build(topBar);
    EXPECT_EQ(meter.Text(), "100%");
    meter.Show(37);
    EXPECT_EQ(meter.Text(), "37%");
    EXPECT_TRUE(meter.TakeReport(0));
    EXPECT_FALSE(meter.TakeReport(0));
    EXPECT_TRUE(meter.TakeReport(4));
    meter.ShowFor(false);
    for (te::Node* child : topBar->getChildren()) EXPECT_FALSE(child->isVisible());
    meter.ShowFor(true);
    for (te::Node* child : topBar->getChildren()) EXPECT_TRUE(child->isVisible());
}

TEST(FinishReward, SparklesLandOnNumberedCellsAllOverThePicture)
{
    // 30 × 20 with a background frame two cells wide.
    const int w = 30, h = 20;
    std::vector<uint8_t> cells;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 2 || x >= w - 2 || row < 2 || row >= h - 2;
            cells.push_back(frame ? 0 : uint8_t(1 + (x + row) % 2));
        }
    const BoardModel m = Picture(w, h, cells, std::vector<uint8_t>(cells.size(), 0));
    const BoardFrame frame = MakeBoardFrame(720, 1280, w, h);
    const te::Vec2 centre(frame.center.x, frame.center.y);
    const std::vector<te::Vec2> spots = FinishSpots(m, frame, centre, 24);
    ASSERT_EQ(spots.size(), 24u);
    bool quadrant[2][2] = {};
    for (const te::Vec2& s : spots) {
        const float bx = (s.x - centre.x) / frame.minScale + frame.boardW * 0.5f;
        const float by = (s.y - centre.y) / frame.minScale + frame.boardH * 0.5f;
        const int x = int(std::floor(bx / kCellSize)), y = int(std::floor(by / kCellSize));
        ASSERT_TRUE(m.InGrid(y, x));
        EXPECT_NE(m.GetGridColorNum(y, x), 0) << x << "," << y;
        quadrant[x >= w / 2][y >= h / 2] = true;
    }
    for (auto& row : quadrant)
        for (bool q : row) EXPECT_TRUE(q);

    const BoardModel empty = Picture(4, 4, std::vector<uint8_t>(16, 0), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(FinishSpots(empty, MakeBoardFrame(720, 1280, 4, 4), centre, 24).empty());
}

} // namespace
