// Points to cells, and where a floating pattern sits, moves and stamps.
#include "editor/logic/CanvasGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 720-wide window: cells of 7 points, the canvas centred at (360, 730).
constexpr int kCell = 7;
constexpr CanvasPoint kHome{360, 730};

TEST(CanvasGeometry, PointToCellAtTheEdges)
{
    struct Case
    {
        float x, y, scale;
        int cellX, cellY;
    } cases[] = {
        {10, 380, 1, 0, 0},            // the bottom-left cell's inside
        {10.0f - 0.5f, 380, 1, -1, 0}, // half a point left of the canvas: off it, not column 0
        {10, 380.0f - 6.0f, 1, 0, -1}, // up to a cell below: off it, not row 0
        {709.9f, 1079.9f, 1, 99, 99},  // the top-right cell
        {710, 1080, 1, 100, 100},      // just past it
        {360, 730, 1, 50, 50},         // the centre is a cell's corner
        {360 + 3.5f, 730 - 3.5f, 2, 50, 49},
        {360 - 0.1f, 730, 16, 49, 50},
    };
    for (const Case& c : cases) {
        const CellXY cell = PointToCell({c.x, c.y}, kHome, c.scale, kCell);
        EXPECT_EQ(cell.x, c.cellX) << c.x << "," << c.y << " at " << c.scale;
        EXPECT_EQ(cell.y, c.cellY) << c.x << "," << c.y << " at " << c.scale;
    }
}

TEST(PatternGeometry, PlacesOnTheCellGridAndDragsInWholeCells)
{
    // A 10 × 10 pattern of 7-point cells, dropped at the canvas centre.
    const CanvasPoint at = PatternSetPos(0, 0, 1, 70, 70, 7);
    EXPECT_FLOAT_EQ(at.x, -35); // (int)(-35 / 7) * 7
    EXPECT_FLOAT_EQ(at.y, -35);
    const CanvasPoint odd = PatternSetPos(10, -10, 2, 77, 77, 7);
    EXPECT_FLOAT_EQ(odd.x, float(int((5.0f - 38) / 7) * 7));
    EXPECT_FLOAT_EQ(odd.y, float(int((-5.0f - 38) / 7) * 7));

    struct Drag
    {
        float dx, dy, scale, moveX, moveY;
    } drags[] = {
        {20, 0, 2, 7, 0},   // (int)(20 / 2 / 7) = 1 cell
        {13, -13, 2, 0, 0}, // under a cell either way
        {-14, 29, 1, -14, 28},
    };
    for (const Drag& d : drags) {
        const CanvasPoint p = PatternDragPos({-35, -35}, {d.dx, d.dy}, d.scale, 7);
        EXPECT_FLOAT_EQ(p.x, -35 + d.moveX) << d.dx;
        EXPECT_FLOAT_EQ(p.y, -35 + d.moveY) << d.dy;
    }
}

TEST(PatternGeometry, ClaimsOnlyStrictlyInsideAndStampsOnItsCell)
{
    EXPECT_TRUE(PatternContains({1, 1}, 70, 70));
    EXPECT_FALSE(PatternContains({0, 35}, 70, 70));
    EXPECT_FALSE(PatternContains({35, 70}, 70, 70));
    EXPECT_FALSE(PatternContains({-1, 35}, 70, 70));

    const CellXY centre = PatternStampCell({-35, -35}, kCell);
    EXPECT_EQ(centre.x, 45);
    EXPECT_EQ(centre.y, 45);
    const CellXY left = PatternStampCell({-350 - 14, -350}, kCell);
    EXPECT_EQ(left.x, -2); // partly off the canvas: its pixels there are dropped
    EXPECT_EQ(left.y, 0);

    const CanvasPoint corner = PatternCorner(kHome, 2, {-35, -35}, 70, 70);
    EXPECT_FLOAT_EQ(corner.x, 360 - 70 + 140);
    EXPECT_FLOAT_EQ(corner.y, 730 - 70 + 140);
}

} // namespace
