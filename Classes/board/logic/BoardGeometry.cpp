#include "board/logic/BoardGeometry.h"

#include "board/logic/BoardTypes.h"

#include <algorithm>
#include <cmath>

BoardFrame MakeBoardFrame(float winW, float winH, int cols, int rows)
{
    BoardFrame f;
    f.winW = winW;
    f.winH = winH;
    f.boardW = float(cols) * kCellSize;
    f.boardH = float(rows) * kCellSize;
    f.topMargin = TopMargin(winW, winH);
    f.center = {winW * 0.5f, (kBottomMargin + winH - f.topMargin) * 0.5f};
    const float w = winW - 2 * kFitMargin;
    if (f.boardW > 0 && f.boardH > 0)
        f.minScale = std::min((winH - f.topMargin - kBottomMargin) / f.boardH, w / f.boardW);
    f.maxScale = std::max(kDefaultMaxScale, f.minScale);
    return f;
}

BoardBounds GetBoundary(const BoardFrame& f, BoardPoint a, float s)
{
    BoardBounds b;
    b.minX = f.winW - s * f.boardW * (1 - a.x) - 150;
    b.maxX = 150 + s * f.boardW * a.x;
    b.minY = f.winH - (1 - a.y) * s * f.boardH - 200;
    // The bottom row can rise clear of the tool bar, never resting half under it.
    b.maxY = kBottomMargin + s * f.boardH * a.y;
    return b;
}

BoardPoint CentredPosition(const BoardFrame& f, BoardPoint a, float s)
{
    return {f.center.x + (a.x - 0.5f) * f.boardW * s, f.center.y + (a.y - 0.5f) * f.boardH * s};
}

SnapTarget SnapBack(const BoardFrame& f, BoardPoint a, BoardPoint p, float s)
{
    SnapTarget t;
    t.scale = RaiseThenLower(s, f.minScale, f.maxScale);
    const BoardBounds b = GetBoundary(f, a, t.scale);
    t.position.x = RaiseThenLower(p.x, b.minX, b.maxX);
    t.position.y = RaiseThenLower(p.y, b.minY, b.maxY);
    const BoardPoint centred = CentredPosition(f, a, t.scale);
    if (f.boardW * t.scale <= f.winW) t.position.x = centred.x;
    if (f.boardH * t.scale <= f.winH - kBottomMargin - f.topMargin) t.position.y = centred.y;
    return t;
}

uint8_t ToOpacity(double v)
{
    if (!(v > 0)) return 0; // negative and NaN
    if (v >= 256) return uint8_t(int64_t(v) & 0xff);
    return uint8_t(int(v));
}

uint8_t PreviewOpacity(const BoardFrame& f, float s)
{
    const float lo = 1.2f * f.minScale;
    const float hi = 0.45f * f.maxScale;
    const float t = RaiseThenLower(s, lo, hi);
    return ToOpacity(255.0f - (t - lo) / (hi - lo) * 255.0f);
}

uint8_t TopBarOpacity(const BoardFrame& f, float s)
{
    const float m = f.boardW * f.minScale;
    const float hi = f.winW + 150;
    const float u = RaiseThenLower(f.boardW * s, m, hi);
    return ToOpacity(255.0f - (u - m) / (hi - m) * 255.0f);
}

bool SameFloat(float a, float b)
{
    return std::fabs(a - b) < 1.0f / 8388608.0f;
}
