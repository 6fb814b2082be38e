// The connected area of one colour number around a cell (four neighbours).
#pragma once

#include "board/logic/BoardModel.h"

#include <vector>

// Appends to cells the keys (x + W * y) of every cell of colour number
// colorNum reachable from (x, y) through cells of that number, in the order of
// a depth-first visit that tries left, up, right, down. Keys already in cells
// count as visited. Nothing is appended when (x, y) is not of that number.
void CollectArea(const BoardModel& model, int y, int x, int colorNum, std::vector<int>& cells);
