// The painting rules, the counts they keep and the mending of damaged input.
#include "board/logic/BoardModel.h"
#include "board/logic/CellScan.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// 4 × 2, file order (top row first):  1 2 3 0 / 1 1 2 3
BoardModel MakeModel(bool half, std::vector<uint8_t> fills = {})
{
    BoardModel m;
    std::vector<uint8_t> cells = {1, 2, 3, 0, 1, 1, 2, 3};
    // No fills given means an untouched board; otherwise there is one fill for each cell, in file
    // order like the cells.
    if (fills.empty()) fills.assign(cells.size(), 0);
    // An ASSERT cannot stand here, since it returns without a value and this function returns the
    // model.
    EXPECT_TRUE(m.Load(4, 2, cells, fills, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, half));
    return m;
}

// Counts recomputed from the arrays, to hold the model's running counts to.
void ExpectCountsMatchFills(const BoardModel& m)
{
    // Only a right fill lowers a colour's remainder, so a wrong cell counts as remaining just like
    // an empty one. Colour k is kept at index k − 1.
    std::vector<int> remain(m.colorCount(), 0);
    int right = 0, total = 0, playerCells = 0, playerRight = 0;
    for (int y = 0; y < m.gridRows(); ++y)
        for (int x = 0; x < m.gridCols(); ++x) {
            const int k = m.GetGridColorNum(y, x);
            // Background must stay unfilled, and it enters none of the counts.
            if (k == 0) {
                EXPECT_EQ(m.GetFillColorNum(y, x), 0);
                continue;
            }
            ++total;
            const bool isRight = m.GetFillColorNum(y, x) == k;
            // The player's columns start at cols / 2, rounded down: 2 and 3 of 4 columns, or 2, 3
            // and 4 of 5. The comma keeps both additions under the one condition.
            if (x >= m.gridCols() / 2) playerCells += 1, playerRight += isRight;
            if (isRight)
                ++right;
            else
                ++remain[k - 1];
        }
    for (int k = 1; k <= m.colorCount(); ++k) EXPECT_EQ(m.GetColorRemain(k), remain[k - 1]) << "colour " << k;
    EXPECT_EQ(m.totalGrids(), total);
    EXPECT_EQ(m.GetRemainTotal(), total - right);
    EXPECT_EQ(m.FilledGrids(), right);
    // The percentage is cut, not rounded, and is 0 when the player's columns hold no coloured
    // cell.
    EXPECT_EQ(m.HalfProgressPercent(), playerCells ? playerRight * 100 / playerCells : 0);
}

// Calls take y before x, and y 0 is the bottom row, while the file starts with the top row. In
// this 2-row picture y 1 is therefore the first row of the file.
TEST(BoardModel, AddressesCellsFromTheBottomRow)
{
    BoardModel m = MakeModel(false);
    EXPECT_EQ(m.GetGridColorNum(1, 0), 1); // top-left
    EXPECT_EQ(m.GetGridColorNum(1, 3), 0); // top-right background
    EXPECT_EQ(m.GetGridColorNum(0, 3), 3); // bottom-right
    // One row down from the top, column 3: 1 * 4 + 3 = 7.
    EXPECT_EQ(m.FileIndex(0, 3), 7);
    // The key counts from the bottom row, 1 * 4 + 2 = 6, whereas the file index of the same cell
    // is 2. The two must not be mixed.
    EXPECT_EQ(m.CellKey(1, 2), 6);
    EXPECT_EQ(m.GetGridColorNum(2, 0), 0);
    EXPECT_EQ(m.GetGridColorNum(0, -1), 0);
    // Outside the board the fill reads −1, which keeps it apart from 0, an unfilled cell; the
    // colour number there is 0, as on background.
    EXPECT_EQ(m.GetFillColorNum(-1, 0), -1);
    m.SetWorksGrid(5, 5, 2); // outside: ignored
    m.SetWorksGrid(0, 1, 2);
    EXPECT_EQ(m.GetFillColorNum(0, 1), 2);
    // Colours run from 1 to 3 here; a number on either side of that has nothing remaining.
    EXPECT_EQ(m.GetColorRemain(0), 0);
    EXPECT_EQ(m.GetColorRemain(4), 0);
    m.ChangeRemain(9, -1); // logged and ignored
    // Of 8 cells one is background, which leaves 7. The wrong fill set above does not lower that.
    EXPECT_EQ(m.GetRemainTotal(), 7);
}

struct SetTileCase
{
    const char* name;
    bool half;
    int startFill; // fill of cell (x 1, y 1), colour number 2
    int colour;
    CellChange change;
    int endFill;
};

// Each case starts from a fresh model and paints one cell once. The modes part over a wrong cell:
// a second wrong colour empties it in the normal mode, but replaces the fill in the half mode,
// where repeating the same colour does nothing.
TEST(BoardModel, SetTileFollowsItsTable)
{
    const SetTileCase cases[] = {
        {"unfilled, right colour", false, 0, 2, CellChange::NewRight, 2},
        {"unfilled, wrong colour", false, 0, 3, CellChange::NewWrong, 3},
        {"right stays right", false, 2, 1, CellChange::None, 2},
        {"right, same colour", false, 2, 2, CellChange::None, 2},
        {"wrong, right colour", false, 3, 2, CellChange::FixedWrong, 2},
        {"wrong, other wrong colour empties", false, 3, 1, CellChange::Emptied, 0},
        {"wrong, same wrong colour empties", false, 3, 3, CellChange::Emptied, 0},
        {"no colour", false, 0, 0, CellChange::None, 0},
        {"colour beyond the palette", false, 0, 4, CellChange::None, 0},
        {"half: unfilled, wrong colour", true, 0, 1, CellChange::NewWrong, 1},
        {"half: wrong, other wrong colour recolours", true, 3, 1, CellChange::Recoloured, 1},
        {"half: wrong, same wrong colour", true, 3, 3, CellChange::None, 3},
        {"half: wrong, right colour", true, 1, 2, CellChange::FixedWrong, 2},
        {"half: right stays right", true, 2, 3, CellChange::None, 2},
    };
    for (const SetTileCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> fills(8, 0);
        // File index 1 is the second cell of the top row, which the calls below address as y 1, x
        // 1.
        fills[1] = uint8_t(c.startFill);
        BoardModel m = MakeModel(c.half, fills);
        EXPECT_EQ(m.SetTile(1, 1, c.colour), c.change);
        EXPECT_EQ(m.GetFillColorNum(1, 1), c.endFill);
        // Recounting catches a change that sets the fill properly but leaves a running count
        // behind.
        ExpectCountsMatchFills(m);
    }
}

TEST(BoardModel, BackgroundAndOutsideCellsNeverChange)
{
    BoardModel m = MakeModel(false);
    // Row 1, column 3 is the background cell; the other two lie just below the board and just past
    // its right edge.
    EXPECT_EQ(m.SetTile(1, 3, 1), CellChange::None);
    EXPECT_EQ(m.SetTile(-1, 0, 1), CellChange::None);
    EXPECT_EQ(m.SetTile(0, 4, 1), CellChange::None);
    EXPECT_FALSE(m.Erase(1, 3));
    EXPECT_FALSE(m.Erase(9, 9));
    ExpectCountsMatchFills(m);
}

TEST(BoardModel, RandomPaintingKeepsTheCountsExact)
{
    // The fixed seed gives the same steps on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (bool half : {false, true}) {
        BoardModel m = MakeModel(half);
        for (int step = 0; step < 400; ++step) {
            // y runs from −1 to 2 and x from −1 to 4, one cell beyond the 4 × 2 board on each
            // side, so outside calls are mixed in with the valid ones.
            const int y = int(rng() % 4) - 1, x = int(rng() % 6) - 1;
            switch (rng() % 8) {
            case 0:
                m.Erase(y, x);
                break;
            case 1:
                // Clearing is kept rare, at most 8 times in 400 steps, so that the board has time
                // to fill up with right and wrong cells.
                if (step % 50 == 0) m.ClearFills();
                break;
            default:
                // Colours 0 to 4 take in both invalid ends: 0 is no colour and 4 is past the
                // palette of 3.
                m.SetTile(y, x, int(rng() % 5));
                break;
            }
            // Checked after each step, so the first failure points at the change that broke a
            // count.
            ExpectCountsMatchFills(m);
        }
    }
}

TEST(BoardModel, EraseEmptiesOnlyWrongCells)
{
    // The first two fills are the top row's: 1 on colour 1 is right, 3 on colour 2 is wrong.
    BoardModel m = MakeModel(true, {1, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(m.Erase(1, 0)); // right
    EXPECT_FALSE(m.Erase(0, 0)); // unfilled
    EXPECT_TRUE(m.Erase(1, 1));  // wrong
    EXPECT_EQ(m.GetFillColorNum(1, 1), 0);
    ExpectCountsMatchFills(m);
}

TEST(BoardModel, DamagedInputIsMendedOrRefused)
{
    BoardModel m;
    // Three cells cannot fill a 4 × 2 board, so the load is refused rather than padded, unlike a
    // short list of fills.
    EXPECT_FALSE(m.Load(4, 2, {1, 2, 3}, {}, {{1, 2, 3}}, false));
    EXPECT_FALSE(m.Load(0, 2, {}, {}, {}, false));
    // −3 times −2 is 6, the number of cells given, so comparing the product with the cell count
    // would not be enough to refuse it.
    EXPECT_FALSE(m.Load(-3, -2, {1, 2, 3, 4, 5, 6}, {}, {}, false));
    // Cell 9 beyond a 2-colour palette becomes background; fills on background
    // and beyond the palette become 0; a short works file pads with 0.
    ASSERT_TRUE(m.Load(2, 2, {1, 9, 0, 2}, {9, 1, 1}, {{0, 0, 0}, {9, 9, 9}}, false));
    EXPECT_EQ(m.GetGridColorNum(1, 1), 0);
    // The four checks follow the file order 1, 9, 0, 2 from the top left: a colour beyond the
    // palette, a fill beyond the palette, a fill on background and a fill that was not given.
    EXPECT_EQ(m.GetFillColorNum(1, 0), 0);
    EXPECT_EQ(m.GetFillColorNum(0, 0), 0);
    EXPECT_EQ(m.GetFillColorNum(0, 1), 0);
    ExpectCountsMatchFills(m);
}

TEST(BoardModel, CompletePictureReportsNothingRemaining)
{
    // The fills equal the cells, so all 7 coloured cells are right from the start, without a
    // single call to paint.
    BoardModel m = MakeModel(false, {1, 2, 3, 0, 1, 1, 2, 3});
    EXPECT_EQ(m.GetRemainTotal(), 0);
    EXPECT_EQ(m.FilledGrids(), 7);
    EXPECT_EQ(m.HalfProgressPercent(), 100);
}

TEST(BoardModel, HalfProgressCountsThePlayersColumns)
{
    // 5 columns: the player's columns are 2, 3 and 4.
    BoardModel m;
    // The one background cell is at the bottom right, so columns 2 to 4 hold 5 coloured cells, 3
    // above and 2 below. Each right one is worth 20 percent.
    ASSERT_TRUE(m.Load(5, 2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {}, {{1, 1, 1}}, true));
    EXPECT_EQ(m.HalfProgressPercent(), 0);
    m.SetTile(0, 0, 1); // left half: not the player's
    EXPECT_EQ(m.HalfProgressPercent(), 0);
    m.SetTile(1, 2, 1);
    EXPECT_EQ(m.HalfProgressPercent(), 20); // 1 of 5
    m.SetTile(0, 2, 1);
    m.SetTile(1, 3, 1);
    EXPECT_EQ(m.HalfProgressPercent(), 60);
    // A picture without cells in the player's columns reads 0, not a division by zero.
    BoardModel empty;
    // Column 1 is the player's only column here, and its only cell is background.
    ASSERT_TRUE(empty.Load(2, 1, {1, 0}, {}, {{1, 1, 1}}, true));
    EXPECT_EQ(empty.HalfProgressPercent(), 0);
}

TEST(CellScan, FindsTheFirstCellFromTheTopRow)
{
    // In file order, cell 1 has the wrong fill 3 on colour 2, and cell 4, at the bottom left, is
    // already right.
    BoardModel m = MakeModel(false, {0, 3, 0, 0, 1, 0, 0, 0});
    CellPos first = FirstCellOfColor(m, 1);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 1);
    m.SetTile(1, 0, 1);
    // Colour 1 has three cells. With the top-left and bottom-left ones right, the search has to go
    // on to column 1 of the bottom row.
    CellPos open = FirstOpenCellOfColor(m, 1);
    EXPECT_EQ(open.x, 1); // (0, 0) is right
    EXPECT_EQ(open.y, 0);
    CellPos wrong = FirstOpenCellOfColor(m, 2); // wrong fill counts as open
    EXPECT_EQ(wrong.x, 1);
    EXPECT_EQ(wrong.y, 1);
    EXPECT_FALSE(FirstCellOfColor(m, 7).found());
    // Colour 0 finds nothing although the picture has a background cell.
    EXPECT_FALSE(FirstOpenCellOfColor(m, 0).found());
}

} // namespace
