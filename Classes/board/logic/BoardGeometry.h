// The board's placement rules: fit scale, position bounds, the snap back into
// them, and what is shown at a scale. Plain arithmetic, shared by the panel,
// the gestures and the tests.
#pragma once

#include "board/logic/BoardTypes.h"

#include <cstdint>

// The band the picture rests in at the fit: below the top bar's buttons and
// above the tool bar (palette 140 plus tool bar 120), with kFitMargin of white
// on every side, so at the fit no button or bar covers a cell.
inline constexpr float kFitMargin = 24;
inline constexpr float kBottomMargin = 260 + kFitMargin;
inline constexpr float kDefaultMaxScale = 2.08f;
// Half the height of the top bar's buttons.
inline constexpr float kTopButtonReach = 48;

// Wider than tall: a desktop or browser window, or a device on its side. Its
// picture is bound by the height, so the board's bars make room for it.
inline bool WideWindow(float winW, float winH)
{
    return winW > winH;
}

// How far below the window's top the top bar's buttons have their middle. A
// phone keeps a status bar's band above them; a wide window has none, so they
// rise and the picture takes the room.
inline float TopBarInset(float winW, float winH)
{
    return WideWindow(winW, winH) ? 100 : 200;
}

// The white kept above the picture at the fit: the buttons' band and a margin.
inline float TopMargin(float winW, float winH)
{
    return TopBarInset(winW, winH) + kTopButtonReach + kFitMargin;
}
inline constexpr float kTopMargin = 200 + kTopButtonReach + kFitMargin; // a phone's

struct BoardFrame
{
    float winW = 720;
    float winH = 1280;
    float boardW = 0;
    float boardH = 0;
    float minScale = 1.0f;
    float maxScale = 2.08f;
    float topMargin = kTopMargin;
    BoardPoint center;
};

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

// Bounds for the board's position at a scale, for a given anchor: a board
// larger than the window can be moved until its edges are 150 inside the
// sides, 200 below the top (the top bar has faded by then) or its margin
// above the tool bar.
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
