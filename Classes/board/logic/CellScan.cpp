/*
 * Finds the first cell of a colour in one pass over the model's arrays, optionally skipping cells
 * already filled right; no match gives the default position, whose found() is false.
 */
#include "board/logic/CellScan.h"

#include <cstddef>

namespace {

// File order is exactly "top row first, left to right", so one pass suffices.
CellPos Scan(const BoardModel& model, int colorNum, bool openOnly)
{
    if (colorNum < 1) return {};
    const auto& cells = model.gridColorNums();
    const auto& fills = model.fillColorNums();
    const int w = model.gridCols();
    const int h = model.gridRows();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != colorNum) continue;
        if (openOnly && fills[i] == colorNum) continue;
        // File rows run downwards but y runs upwards: with w 4 and h 3, index 9 is row 2, so x 1,
        // y 0.
        const int row = int(i / size_t(w));
        return {int(i % size_t(w)), h - 1 - row};
    }
    return {};
}

} // namespace

CellPos FirstCellOfColor(const BoardModel& model, int colorNum)
{
    return Scan(model, colorNum, false);
}

CellPos FirstOpenCellOfColor(const BoardModel& model, int colorNum)
{
    return Scan(model, colorNum, true);
}
