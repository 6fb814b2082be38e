/*
 * Holds a picture as two byte arrays in file order, the wanted colour numbers and the player's
 * fills, with running counts of what is left to paint. Load mends the arrays and has Recount build
 * the counts; after that SetTile adjusts them one cell at a time, so painting needs no rescan.
 * Fill changes after Load go through Put, which tells the listener. A cell is right when its fill
 * equals its number, and a wrong cell counts as remaining just like an empty one.
 */
#include "board/logic/BoardModel.h"

#include "engine/platform/Log.h"

#include <algorithm>

bool BoardModel::Load(int cols, int rows, std::vector<uint8_t> cells, std::vector<uint8_t> fills,
                      std::vector<BoardColor> palette, bool isHalf)
{
    // The product is taken in 64 bits and capped at 2^30, which keeps the int cell indexes and
    // counts from overflowing.
    if (cols <= 0 || rows <= 0 || int64_t(cols) * rows > (int64_t(1) << 30)) return false;
    const size_t count = size_t(cols) * size_t(rows);
    if (cells.size() != count) return false;
    // A short or empty fill array is padded with unfilled cells and a long one is cut; only cells
    // must match in size.
    fills.resize(count, 0);
    gridCols_ = cols;
    gridRows_ = rows;
    isHalf_ = isHalf;
    palette_ = std::move(palette);
    gridColorNums_ = std::move(cells);
    fillColorNums_ = std::move(fills);
    const int n = colorCount();
    for (size_t i = 0; i < count; ++i) {
        // Cells go first: one turned into background here loses its fill on the next line.
        if (gridColorNums_[i] > n) gridColorNums_[i] = 0;
        if (gridColorNums_[i] == 0 || fillColorNums_[i] > n) fillColorNums_[i] = 0;
    }
    Recount();
    return true;
}

void BoardModel::Recount()
{
    colorRemains_.assign(palette_.size(), 0);
    totalGrids_ = 0;
    playerCells_ = 0;
    playerRight_ = 0;
    // An odd width gives its middle column to the player: of 5 columns, 2, 3 and 4 count.
    const int half = gridCols_ / 2;
    for (int row = 0; row < gridRows_; ++row) {
        for (int x = 0; x < gridCols_; ++x) {
            const size_t i = size_t(row) * gridCols_ + x;
            const int k = gridColorNums_[i];
            if (k == 0) continue;
            ++totalGrids_;
            if (x >= half) ++playerCells_;
            if (fillColorNums_[i] == k) {
                if (x >= half) ++playerRight_;
            } else {
                ++colorRemains_[k - 1];
            }
        }
    }
    remainTotal_ = 0;
    for (int r : colorRemains_) remainTotal_ += r;
}

BoardColor BoardModel::ColorOf(int colorNum) const
{
    if (colorNum < 1 || colorNum > colorCount()) return {};
    return palette_[colorNum - 1];
}

int BoardModel::GetGridColorNum(int y, int x) const
{
    return InGrid(y, x) ? gridColorNums_[FileIndex(y, x)] : 0;
}

int BoardModel::GetFillColorNum(int y, int x) const
{
    return InGrid(y, x) ? fillColorNums_[FileIndex(y, x)] : -1;
}

void BoardModel::Put(size_t fileIndex, uint8_t fill)
{
    uint8_t& at = fillColorNums_[fileIndex];
    if (at == fill) return;
    at = fill;
    if (listener_) listener_(int(fileIndex), fill);
}

void BoardModel::SetWorksGrid(int y, int x, int fill)
{
    if (InGrid(y, x)) Put(size_t(FileIndex(y, x)), uint8_t(fill));
}

void BoardModel::ChangeRemain(int colorNum, int delta)
{
    if (colorNum < 1 || colorNum > colorCount()) {
        // The line older tooling greps for; kept verbatim.
        te::logLine("%s function:%s line:%d", "jni/../../Classes/game", "ChangeRemain", 1164);
        return;
    }
    colorRemains_[colorNum - 1] += delta;
    remainTotal_ += delta;
}

int BoardModel::GetColorRemain(int colorNum) const
{
    if (colorNum < 1 || colorNum > colorCount()) return 0;
    return colorRemains_[colorNum - 1];
}

void BoardModel::NoteRight(int x, int delta)
{
    if (x >= gridCols_ / 2) playerRight_ += delta;
}

CellChange BoardModel::SetTile(int y, int x, int c)
{
    const int k = GetGridColorNum(y, x);
    if (k < 1 || c < 1 || c > colorCount()) return CellChange::None;
    const size_t at = size_t(FileIndex(y, x));
    const uint8_t fill = fillColorNums_[at];
    if (fill == k) return CellChange::None; // a right cell is never overwritten
    if (c == k) {
        const bool wasWrong = fill != 0;
        Put(at, uint8_t(k));
        // Only a cell turning right lowers the count: with 5 left, a wrong paint keeps 5 and
        // correcting it gives 4.
        ChangeRemain(k, -1);
        NoteRight(x, +1);
        return wasWrong ? CellChange::FixedWrong : CellChange::NewRight;
    }
    if (fill == 0) {
        Put(at, uint8_t(c));
        return CellChange::NewWrong;
    }
    // Reached by any wrong colour over a wrong fill, the same colour included.
    if (!isHalf_) {
        Put(at, 0);
        return CellChange::Emptied;
    }
    if (fill == c) return CellChange::None;
    Put(at, uint8_t(c));
    return CellChange::Recoloured;
}

bool BoardModel::Erase(int y, int x)
{
    if (!InGrid(y, x)) return false;
    const size_t at = size_t(FileIndex(y, x));
    const uint8_t fill = fillColorNums_[at];
    const int k = gridColorNums_[at];
    if (fill == 0 || fill == k) return false;
    // The counts stay as they are, because a wrong cell was still counted as remaining.
    Put(at, 0);
    return true;
}

void BoardModel::ClearFills()
{
    for (size_t i = 0; i < fillColorNums_.size(); ++i) Put(i, 0);
    Recount();
}

int BoardModel::HalfProgressPercent() const
{
    if (playerCells_ <= 0) return 0;
    // Widened before the multiplication, which would overflow an int above about 21 million cells;
    // 2 right of 3 gives 66.
    return int(int64_t(playerRight_) * 100 / playerCells_);
}
