// Fit scale, bounds, snap back and what shows at a scale.
#include "board/logic/BoardGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BoardGeometry, FitScaleTakesTheTighterSideInsideTheMargins)
{
    // The band between the top bar's buttons and the tool bar, less a margin a
    // side: 1280 − 272 − 284 = 724 high, 720 − 48 = 672 wide. A wide window's
    // buttons sit 100 higher, so its band is 824 high.
    struct Case
    {
        float winW, winH;
        int cols, rows;
        float fit, max;
        float buttonsLow; // the buttons' lower edge, below the window's top
    } cases[] = {
        {720, 1280, 80, 80, 672.0f / 4000, 2.08f, 248},     // width-bound
        {720, 1280, 10, 40, 724.0f / 2000, 2.08f, 248},     // height-bound
        {768, 1280, 80, 80, 720.0f / 4000, 2.08f, 248},     // 480 × 800 window
        {720, 1560, 80, 80, 672.0f / 4000, 2.08f, 248},     // 1080 × 2340 window
        {720, 1280, 4, 4, 672.0f / 200, 672.0f / 200, 248}, // tiny: the fit is also the top
        {2048, 1280, 80, 80, 824.0f / 4000, 2.08f, 148},    // 1280 × 800 window
        {1280, 1280, 80, 80, 724.0f / 4000, 2.08f, 248},    // square: not yet wide
        {2048, 1280, 80, 10, 2000.0f / 4000, 2.08f, 148},   // wide picture, wide window: width-bound
    };
    for (const Case& c : cases) {
        const BoardFrame f = MakeBoardFrame(c.winW, c.winH, c.cols, c.rows);
        SCOPED_TRACE(testing::Message() << c.winW << "x" << c.winH << " " << c.cols << "x" << c.rows);
        EXPECT_FLOAT_EQ(f.minScale, c.fit);
        EXPECT_FLOAT_EQ(f.maxScale, c.max);
        EXPECT_FLOAT_EQ(f.center.x, c.winW / 2);
        // At the fit the picture clears the buttons above and the bars below
        // by the margin at least, and the window's sides too.
        const float halfW = f.boardW * f.minScale / 2, halfH = f.boardH * f.minScale / 2;
        EXPECT_GE(f.center.x - halfW, kFitMargin - 1e-3f);
        EXPECT_LE(f.center.y + halfH, c.winH - c.buttonsLow - kFitMargin + 1e-3f);
        EXPECT_GE(f.center.y - halfH, 260 + kFitMargin - 1e-3f);
    }
}

TEST(BoardGeometry, BoundsKeepTheEdgesInsideTheMargins)
{
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80);
    const BoardBounds b = GetBoundary(f, {0.25f, 0.75f}, 2.0f);
    EXPECT_FLOAT_EQ(b.minX, 720 - 2 * 4000 * 0.75f - 150);
    EXPECT_FLOAT_EQ(b.maxX, 150 + 2 * 4000 * 0.25f);
    EXPECT_FLOAT_EQ(b.minY, 1280 - 0.25f * 2 * 4000 - 200);
    EXPECT_FLOAT_EQ(b.maxY, kBottomMargin + 2 * 4000 * 0.75f);
}

TEST(BoardGeometry, SnapBackBringsScaleAndPositionIntoRange)
{
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80);
    struct Case
    {
        const char* name;
        float scale;
        BoardPoint pos;
        float wantScale;
    } cases[] = {
        {"below the fit", f.minScale * 0.5f, {100, 100}, f.minScale},
        {"above the top", 3.0f, {100, 100}, 2.08f},
        {"in range", 1.5f, {360, 646}, 1.5f},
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
    const BoardFrame wide = MakeBoardFrame(720, 1280, 80, 10);
    const SnapTarget t = SnapBack(wide, {0.5f, 0.5f}, {5000, 0}, 1.0f);
    EXPECT_FLOAT_EQ(t.position.x, GetBoundary(wide, {0.5f, 0.5f}, 1.0f).maxX);
    EXPECT_FLOAT_EQ(t.position.y, 646);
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
    const BoardFrame f = MakeBoardFrame(720, 1280, 80, 80); // fit 0.18
    EXPECT_EQ(PreviewOpacity(f, f.minScale), 255);
    EXPECT_EQ(PreviewOpacity(f, 0.5f * f.minScale), 255);
    EXPECT_EQ(PreviewOpacity(f, 0.936f), 0);
    EXPECT_EQ(PreviewOpacity(f, 2.08f), 0);
    const uint8_t mid = PreviewOpacity(f, (1.2f * f.minScale + 0.936f) / 2);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 155);
    // A board whose 1.2 × fit passes 0.936 never shows its preview.
    const BoardFrame small = MakeBoardFrame(720, 1280, 10, 10);
    EXPECT_EQ(PreviewOpacity(small, small.minScale), 0);
    EXPECT_EQ(TopBarOpacity(f, f.minScale), 255);
    EXPECT_EQ(TopBarOpacity(f, 2.08f), 0);
}

} // namespace
