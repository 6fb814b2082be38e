// Fit scale, bounds, snap back and what shows at a scale.
#include "board/logic/BoardGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BoardGeometry, FitScaleTakesTheTighterSide)
{
    struct Case
    {
        int cols, rows;
        bool half;
        float fit, max;
    } cases[] = {
        {80, 80, false, 720.0f / 4000, 2.08f},     // width-bound
        {10, 40, false, 870.0f / 2000, 2.08f},     // height-bound
        {80, 80, true, 712.0f / 4000, 2.08f},      // half pictures keep 4 points a side
        {4, 4, false, 720.0f / 200, 720.0f / 200}, // tiny: the fit is also the top
    };
    for (const Case& c : cases) {
        const BoardFrame f = MakeBoardFrame(720, 1280, c.cols, c.rows, c.half);
        EXPECT_FLOAT_EQ(f.minScale, c.fit) << c.cols << "x" << c.rows;
        EXPECT_FLOAT_EQ(f.maxScale, c.max) << c.cols << "x" << c.rows;
        EXPECT_FLOAT_EQ(f.center.x, 360);
        EXPECT_FLOAT_EQ(f.center.y, 665);
    }
}

TEST(BoardGeometry, BoundsKeepTheEdgesInsideTheMargins)
{
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80, false);
    const BoardBounds b = GetBoundary(f, {0.25f, 0.75f}, 2.0f);
    EXPECT_FLOAT_EQ(b.minX, 720 - 2 * 4000 * 0.75f - 150);
    EXPECT_FLOAT_EQ(b.maxX, 150 + 2 * 4000 * 0.25f);
    EXPECT_FLOAT_EQ(b.minY, 1280 - 0.25f * 2 * 4000 - 200);
    EXPECT_FLOAT_EQ(b.maxY, 230 + 2 * 4000 * 0.75f);
}

TEST(BoardGeometry, SnapBackBringsScaleAndPositionIntoRange)
{
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80, false);
    struct Case
    {
        const char* name;
        float scale;
        BoardPoint pos;
        float wantScale;
    } cases[] = {
        {"below the fit", f.minScale * 0.5f, {100, 100}, f.minScale},
        {"above the top", 3.0f, {100, 100}, 2.08f},
        {"in range", 1.5f, {360, 665}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapTarget t = SnapBack(f, {0.5f, 0.5f}, c.pos, c.scale);
        EXPECT_FLOAT_EQ(t.scale, c.wantScale);
        const BoardBounds b = GetBoundary(f, {0.5f, 0.5f}, t.scale);
        if (f.boardW * t.scale <= f.winW) {
            EXPECT_FLOAT_EQ(t.position.x, 360); // narrow: centred
        } else {
            EXPECT_GE(t.position.x, std::min(b.minX, b.maxX));
            EXPECT_LE(t.position.x, b.maxX);
        }
    }
    // A wide, low board: x is bounded, y centred in the band.
    const BoardFrame wide = MakeBoardFrame(720, 1280, 80, 10, false);
    const SnapTarget t = SnapBack(wide, {0.5f, 0.5f}, {5000, 0}, 1.0f);
    EXPECT_FLOAT_EQ(t.position.x, GetBoundary(wide, {0.5f, 0.5f}, 1.0f).maxX);
    EXPECT_FLOAT_EQ(t.position.y, 665);
}

TEST(BoardGeometry, RaiseThenLowerStaysDefinedWhenBoundsCross)
{
    EXPECT_EQ(RaiseThenLower(5, 10, 2), 2);
    EXPECT_EQ(RaiseThenLower(-5, 10, 2), 2);
    EXPECT_EQ(RaiseThenLower(5, 2, 10), 5);
}

TEST(BoardGeometry, OpacityTruncatesAndTreatsNaNAsZero)
{
    EXPECT_EQ(ToOpacity(254.9), 254);
    EXPECT_EQ(ToOpacity(-3), 0);
    EXPECT_EQ(ToOpacity(std::numeric_limits<double>::quiet_NaN()), 0);
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80, false); // fit 0.18
    EXPECT_EQ(PreviewOpacity(f, f.minScale), 255);
    EXPECT_EQ(PreviewOpacity(f, 0.5f * f.minScale), 255);
    EXPECT_EQ(PreviewOpacity(f, 0.936f), 0);
    EXPECT_EQ(PreviewOpacity(f, 2.08f), 0);
    const uint8_t mid = PreviewOpacity(f, (1.2f * f.minScale + 0.936f) / 2);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 155);
    // A board whose 1.2 × fit passes 0.936 never shows its preview.
    const BoardFrame small = MakeBoardFrame(720, 1280, 10, 10, false);
    EXPECT_EQ(PreviewOpacity(small, small.minScale), 0);
    EXPECT_EQ(TopBarOpacity(f, f.minScale), 255);
    EXPECT_EQ(TopBarOpacity(f, 2.08f), 0);
}

} // namespace
