// Where the cells of a tile grid lie, with no scene behind it: N items in a
// row-major grid scrolling vertically (fixed cell size, as many columns as
// the width holds, at least one), or a column-major strip of R rows
// scrolling sideways. A header band above the first row and margins around
// the cells scroll with them.
//
// Coordinates are points from the content's top-left corner, y downwards;
// the scroll offset is how far the view's top (grid) or left edge (strip)
// has moved into the content. Item ranges are half-open [first, last).
#pragma once

namespace te::ui {

enum class TileFlow {
    Rows,    // row-major grid, scrolls vertically
    Columns, // column-major strip of stripRows rows, scrolls sideways
};

// Sizes below one point count as one; negative spacing and margins as zero.
struct TileGridLayout
{
    TileFlow flow = TileFlow::Rows;
    float cellWidth = 100, cellHeight = 100;
    float spacingX = 0, spacingY = 0;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    float headerHeight = 0; // above the margin and the first row
    int stripRows = 1;      // Columns only; at least one
    bool centered = false;  // Rows only: spare width split evenly on both sides
};

struct TileRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

struct ItemRange
{
    int first = 0, last = 0;
    bool empty() const { return last <= first; }
    int size() const { return empty() ? 0 : last - first; }
    bool contains(int item) const { return item >= first && item < last; }
    bool operator==(const ItemRange&) const = default;
};

class TileGridGeometry
{
public:
    TileGridGeometry() = default;
    // A negative count is none; the view's size sets the columns (Rows) and
    // the visible length along the scroll axis.
    TileGridGeometry(const TileGridLayout& layout, int itemCount, float viewWidth, float viewHeight);

    const TileGridLayout& layout() const { return layout_; }
    int itemCount() const { return count_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool scrollsVertically() const { return layout_.flow == TileFlow::Rows; }
    float contentWidth() const { return contentW_; }
    float contentHeight() const { return contentH_; }
    // The view's length along the scroll axis.
    float viewLength() const { return viewLen_; }
    // The offset at the far end; zero when everything fits.
    float maxOffset() const;

    // The cell of an item in range; an empty rectangle otherwise.
    TileRect cell(int item) const;
    // Items whose cells overlap [from, to) along the scroll axis (touching is not overlapping).
    ItemRange itemsAlong(float from, float to) const;
    // Items whose cells come within `distance` of the view at this offset; 0 is the visible ones.
    ItemRange itemsNear(float offset, float distance) const;
    // The item whose cell holds the point; -1 outside every cell, in the
    // spacing and margins, and over the header.
    int itemAt(float x, float y) const;

private:
    float pitchX() const { return layout_.cellWidth + layout_.spacingX; }
    float pitchY() const { return layout_.cellHeight + layout_.spacingY; }
    float firstX() const { return layout_.marginLeft + centerShift_; }
    float firstY() const { return layout_.headerHeight + layout_.marginTop; }

    TileGridLayout layout_;
    int count_ = 0, columns_ = 1, rows_ = 0;
    float contentW_ = 0, contentH_ = 0, viewLen_ = 0, centerShift_ = 0;
};

} // namespace te::ui
