// The cells a straight stroke passes through, so a fast drag leaves no gaps.
#pragma once

#include "board/logic/BoardTypes.h"

#include <vector>

struct StrokeCell
{
    int x;
    int y;
};

// Every cell of kCellSize points that the segment from → to enters, in stroke
// order, each once, without the cell of from. Neighbouring cells share an
// edge (a stroke through a corner takes the horizontal neighbour first).
void CellsOnStroke(BoardPoint from, BoardPoint to, std::vector<StrokeCell>& out);
