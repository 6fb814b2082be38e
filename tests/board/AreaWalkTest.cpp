// The area walk keeps the depth-first order of the plain recursive visit.
#include "board/logic/AreaWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The recursive visit the walk stands in for, kept here as the reference.
void Visit(const BoardModel& m, int y, int x, int k, std::vector<int>& cells)
{
    if (m.GetGridColorNum(y, x) != k) return;
    const int key = x + m.gridCols() * y;
    if (std::find(cells.begin(), cells.end(), key) != cells.end()) return;
    cells.push_back(key);
    Visit(m, y, x - 1, k, cells);
    Visit(m, y + 1, x, k, cells);
    Visit(m, y, x + 1, k, cells);
    Visit(m, y - 1, x, k, cells);
}

BoardModel RandomModel(std::mt19937& rng, int w, int h, int colours)
{
    std::vector<uint8_t> cells(size_t(w) * h);
    for (auto& c : cells) c = uint8_t(rng() % (colours + 1));
    std::vector<BoardColor> palette(colours);
    BoardModel m;
    EXPECT_TRUE(m.Load(w, h, cells, {}, palette, false));
    return m;
}

TEST(AreaWalk, MatchesTheRecursiveOrderOnRandomGrids)
{
    std::mt19937 rng(42);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + int(rng() % 9), h = 1 + int(rng() % 9);
        const BoardModel m = RandomModel(rng, w, h, 1 + int(rng() % 3));
        const int x = int(rng() % w), y = int(rng() % h);
        const int k = m.GetGridColorNum(y, x);
        if (k == 0) continue; // the bucket never walks the background
        std::vector<int> expected, actual;
        Visit(m, y, x, k, expected);
        CollectArea(m, y, x, k, actual);
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

TEST(AreaWalk, CornerNeighboursAreSeparateAreas)
{
    // 1 0 / 0 1 : the two 1s touch only at a corner.
    BoardModel m;
    ASSERT_TRUE(m.Load(2, 2, {1, 0, 0, 1}, {}, {{0, 0, 0}}, false));
    std::vector<int> cells;
    CollectArea(m, 1, 0, 1, cells);
    EXPECT_EQ(cells, std::vector<int>{2});
}

TEST(AreaWalk, StartsOnlyOnItsOwnColourAndSkipsKnownCells)
{
    BoardModel m;
    ASSERT_TRUE(m.Load(3, 1, {1, 1, 2}, {}, {{0, 0, 0}, {1, 1, 1}}, false));
    std::vector<int> cells;
    CollectArea(m, 0, 2, 1, cells);
    EXPECT_TRUE(cells.empty());
    CollectArea(m, 0, -1, 1, cells);
    EXPECT_TRUE(cells.empty());
    cells = {1};
    CollectArea(m, 0, 0, 1, cells);
    EXPECT_EQ(cells, (std::vector<int>{1, 0}));
}

TEST(AreaWalk, WalksAMillionCellAreaWithoutDeepRecursion)
{
    const int n = 1024;
    BoardModel m;
    ASSERT_TRUE(m.Load(n, n, std::vector<uint8_t>(size_t(n) * n, 1), {}, {{0, 0, 0}}, false));
    std::vector<int> cells;
    CollectArea(m, n / 2, n / 2, 1, cells);
    ASSERT_EQ(cells.size(), size_t(n) * n);
    std::vector<uint8_t> seen(cells.size(), 0);
    for (int key : cells) {
        ASSERT_FALSE(seen[key]);
        seen[key] = 1;
    }
    // Depth-first to the left first: the second cell is the start's left neighbour.
    EXPECT_EQ(cells[1], cells[0] - 1);
}

} // namespace
