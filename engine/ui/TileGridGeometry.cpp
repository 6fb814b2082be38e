#include "engine/ui/TileGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

namespace {

float atLeast(float v, float lo)
{
    return std::isfinite(v) ? std::max(v, lo) : lo;
}

// The span of n cells of length `cell` with `gap` between them.
float span(int n, float cell, float gap)
{
    return n > 0 ? float(n) * cell + float(n - 1) * gap : 0.f;
}

// The cell indices overlapping [from, to) along one axis, half-open, clamped to [0, n).
void indicesAlong(float from, float to, float start, float cell, float pitch, int n, int& lo, int& hi)
{
    // Cell k covers [start + k·pitch, start + k·pitch + cell).
    double first = std::floor((double(from) - start - cell) / pitch) + 1;
    double last = std::ceil((double(to) - start) / pitch);
    lo = int(std::clamp(first, 0.0, double(n)));
    hi = int(std::clamp(last, 0.0, double(n)));
}

} // namespace

TileGridGeometry::TileGridGeometry(const TileGridLayout& layout, int itemCount, float viewWidth,
                                   float viewHeight)
    : layout_(layout), count_(std::max(itemCount, 0))
{
    TileGridLayout& l = layout_;
    l.cellWidth = atLeast(l.cellWidth, 1);
    l.cellHeight = atLeast(l.cellHeight, 1);
    for (float* f : {&l.spacingX, &l.spacingY, &l.marginLeft, &l.marginRight, &l.marginTop, &l.marginBottom,
                     &l.headerHeight})
        *f = atLeast(*f, 0);
    l.stripRows = std::max(l.stripRows, 1);
    viewWidth = atLeast(viewWidth, 0);
    viewHeight = atLeast(viewHeight, 0);

    if (l.flow == TileFlow::Rows) {
        float room = viewWidth - l.marginLeft - l.marginRight;
        columns_ = std::max(1, int(std::floor((room + l.spacingX) / pitchX())));
        rows_ = (count_ + columns_ - 1) / columns_;
        float used = span(columns_, l.cellWidth, l.spacingX);
        if (l.centered && room > used) centerShift_ = (room - used) / 2;
        contentW_ = std::max(viewWidth, l.marginLeft + used + l.marginRight);
        viewLen_ = viewHeight;
    } else {
        rows_ = l.stripRows;
        columns_ = (count_ + rows_ - 1) / rows_;
        contentW_ = l.marginLeft + span(columns_, l.cellWidth, l.spacingX) + l.marginRight;
        viewLen_ = viewWidth;
    }
    contentH_ = firstY() + span(rows_, l.cellHeight, l.spacingY) + l.marginBottom;
}

float TileGridGeometry::maxOffset() const
{
    return std::max(0.f, (scrollsVertically() ? contentH_ : contentW_) - viewLen_);
}

TileRect TileGridGeometry::cell(int item) const
{
    if (item < 0 || item >= count_) return {};
    bool rowMajor = scrollsVertically();
    int col = rowMajor ? item % columns_ : item / rows_;
    int row = rowMajor ? item / columns_ : item % rows_;
    return {firstX() + float(col) * pitchX(), firstY() + float(row) * pitchY(), layout_.cellWidth,
            layout_.cellHeight};
}

ItemRange TileGridGeometry::itemsAlong(float from, float to) const
{
    if (count_ == 0 || !(to > from)) return {};
    int lo = 0, hi = 0;
    if (scrollsVertically()) {
        indicesAlong(from, to, firstY(), layout_.cellHeight, pitchY(), rows_, lo, hi);
        return {std::min(lo * columns_, count_), std::min(hi * columns_, count_)};
    }
    indicesAlong(from, to, firstX(), layout_.cellWidth, pitchX(), columns_, lo, hi);
    return {std::min(lo * rows_, count_), std::min(hi * rows_, count_)};
}

ItemRange TileGridGeometry::itemsNear(float offset, float distance) const
{
    distance = atLeast(distance, 0);
    return itemsAlong(offset - distance, offset + viewLen_ + distance);
}

int TileGridGeometry::itemAt(float x, float y) const
{
    if (!std::isfinite(x) || !std::isfinite(y) || y < layout_.headerHeight) return -1;
    float fx = (x - firstX()) / pitchX(), fy = (y - firstY()) / pitchY();
    if (fx < 0 || fy < 0 || fx >= float(columns_) || fy >= float(rows_)) return -1;
    int col = int(fx), row = int(fy);
    // Inside the pitch but past the cell: the spacing.
    if (x - firstX() - float(col) * pitchX() >= layout_.cellWidth) return -1;
    if (y - firstY() - float(row) * pitchY() >= layout_.cellHeight) return -1;
    int item = scrollsVertically() ? row * columns_ + col : col * rows_ + row;
    return item < count_ ? item : -1;
}

} // namespace te::ui
