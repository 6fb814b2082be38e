// Small value types shared by the board's model, geometry and gestures.
// They carry no engine types, so the board's rules can be tested on their own.
#pragma once

#include <cstdint>

struct BoardPoint
{
    float x = 0;
    float y = 0;
};

struct BoardColor
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Edge of one cell in board points.
inline constexpr int kCellSize = 50;

// The cell index of a board coordinate (floor, so a point just left of or
// below the board is outside it, not in cell 0). Coordinates far outside any
// board are pinned, so odd input never overflows an int.
inline int CellIndexOf(double v)
{
    const double c = v / kCellSize;
    if (!(c > -1e6)) return -1000000; // also NaN
    if (c > 1e6) return 1000000;
    const int i = int(c);
    return (c < 0 && double(i) != c) ? i - 1 : i;
}
