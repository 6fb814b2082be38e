// The board's placement rules: fit scale, position bounds, the snap back into
// them, and what is shown at a scale. Plain arithmetic, shared by the panel,
// the gestures and the tests.
#pragma once

#include "board/logic/BoardTypes.h"

#include <cstdint>

struct BoardFrame
{
    float winW = 720;
    float winH = 1280;
    float boardW = 0;
    float boardH = 0;
    float minScale = 1.0f;
    float maxScale = 2.08f;
    BoardPoint center;
};

// The band the picture rests in at the fit: below the top bar's buttons (their
// lower edge is 248 below the window's top) and above the tool bar (palette 140
// plus tool bar 120), with kFitMargin of white on every side, so at the fit no
// button or bar covers a cell.
inline constexpr float kFitMargin = 24;
inline constexpr float kTopMargin = 248 + kFitMargin;
inline constexpr float kBottomMargin = 260 + kFitMargin;
inline constexpr float kDefaultMaxScale = 2.08f;

// "Raise to at least lo, then lower to at most hi": unlike std::clamp it stays
// defined when the bounds cross, which they do on small boards.
inline float RaiseThenLower(float v, float lo, float hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Fills in center, minScale and maxScale for a board of cols × rows cells.
// When the fit exceeds the usual 2.08 (a tiny picture), the fit becomes the
// largest resting scale too, so zooming in never shrinks the picture.
BoardFrame MakeBoardFrame(float winW, float winH, int cols, int rows);

struct BoardBounds
{
    float minX, minY, maxX, maxY;
};

// Bounds for the board's position at a scale, for a given anchor.
BoardBounds GetBoundary(const BoardFrame& f, BoardPoint anchor, float scale);

// Where the board rests after the last finger leaves: the scale brought into
// [minScale, maxScale] and the position into the bounds (centred along an
// axis whose board length fits the band).
struct SnapTarget
{
    float scale;
    BoardPoint position;
};
SnapTarget SnapBack(const BoardFrame& f, BoardPoint anchor, BoardPoint position, float scale);

// Position of the board centred in its band at a scale, for an anchor.
BoardPoint CentredPosition(const BoardFrame& f, BoardPoint anchor, float scale);

// Truncates to 8 bits; negative and not-a-number values give 0.
uint8_t ToOpacity(double v);

// Opacity of the preview image at a scale (the grid takes 255 minus it).
uint8_t PreviewOpacity(const BoardFrame& f, float scale);
// Opacity of the top bar at a scale: it fades out as the board grows past the window.
uint8_t TopBarOpacity(const BoardFrame& f, float scale);

// |a − b| < 2^-23, the board's float equality.
bool SameFloat(float a, float b);
inline bool SamePoint(BoardPoint a, BoardPoint b)
{
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y);
}
