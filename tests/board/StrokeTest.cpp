// The cells of a drag stroke: every cell on the segment, once, in order.
#include "board/logic/StrokeCells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

TEST(StrokeCells, ListsTheCellsAlongTheSegment)
{
    struct Case
    {
        const char* name;
        BoardPoint from, to;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"same cell", {10, 10}, {40, 40}, {}},
        {"along a row", {25, 25}, {175, 25}, {{1, 0}, {2, 0}, {3, 0}}},
        {"backwards down a column", {25, 175}, {25, 25}, {{0, 2}, {0, 1}, {0, 0}}},
        {"left of the board", {25, 25}, {-25, 25}, {{-1, 0}}},
        {"shallow diagonal", {5, 5}, {145, 45}, {{1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StrokeCell> out;
        CellsOnStroke(c.from, c.to, out);
        ASSERT_EQ(out.size(), c.cells.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].x, c.cells[i].first);
            EXPECT_EQ(out[i].y, c.cells[i].second);
        }
    }
}

TEST(StrokeCells, RandomStrokesStepToEdgeNeighboursAndEndAtTheTarget)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-500, 4500);
    for (int i = 0; i < 2000; ++i) {
        const BoardPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        std::vector<StrokeCell> out;
        CellsOnStroke(a, b, out);
        int px = CellIndexOf(a.x), py = CellIndexOf(a.y);
        for (const StrokeCell& c : out) {
            ASSERT_EQ(std::abs(c.x - px) + std::abs(c.y - py), 1);
            px = c.x;
            py = c.y;
        }
        ASSERT_EQ(px, CellIndexOf(b.x));
        ASSERT_EQ(py, CellIndexOf(b.y));
    }
    std::vector<StrokeCell> out;
    CellsOnStroke({0, 0}, {1e30f, -1e30f}, out); // pinned, finite
    EXPECT_LE(out.size(), 300000u);
}

} // namespace
