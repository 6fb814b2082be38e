// Scans for a cell of a colour, rows from the top down and each row from the left.
#pragma once

#include "board/logic/BoardModel.h"

struct CellPos
{
    int x = -1;
    int y = -1;
    bool found() const { return x >= 0; }
};

// The first cell of colour number colorNum.
CellPos FirstCellOfColor(const BoardModel& model, int colorNum);
// The first cell of colour number colorNum that is not right (unfilled or wrong).
CellPos FirstOpenCellOfColor(const BoardModel& model, int colorNum);
