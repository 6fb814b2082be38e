// The gesture machine: taps, pans, long presses, pinches and odd touch orders.
#include "FakeSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Touches = std::vector<GestureTouch>;

struct Rig
{
    explicit Rig(int cols = 80, int rows = 80) : surface(cols, rows), gestures(surface) {}
    void Down(int id, float x, float y) { gestures.Began({{id, {x, y}}}); }
    void Move(int id, float x, float y) { gestures.Moved({{id, {x, y}}}); }
    void Up(int id, float x, float y) { gestures.Ended({{id, {x, y}}}); }
    FakeSurface surface;
    BoardGestures gestures;
};

TEST(BoardGestures, QuickLiftIsATapAtTheBoardPoint)
{
    Rig r;
    const BoardPoint view = r.surface.BoardToView({125, 75});
    r.Down(0, view.x, view.y);
    r.gestures.Update(0.1f);
    r.Up(0, view.x, view.y);
    ASSERT_EQ(r.surface.taps.size(), 1u);
    EXPECT_NEAR(r.surface.taps[0].x, 125, 0.01);
    EXPECT_NEAR(r.surface.taps[0].y, 75, 0.01);
    EXPECT_FALSE(r.gestures.tapPending());
    EXPECT_TRUE(r.surface.paints.empty());
}

TEST(BoardGestures, PanNeedsOneMoveOfMoreThanFivePoints)
{
    Rig r;
    const BoardPoint start = r.surface.position;
    r.Down(0, 300, 600);
    for (int i = 1; i <= 10; ++i) r.Move(0, 300 + 5.0f * i, 600); // 50 points in steps of 5
    EXPECT_FLOAT_EQ(r.surface.position.x, start.x);
    r.Up(0, 350, 600);
    EXPECT_EQ(r.surface.taps.size(), 1u); // a slow drag stays a tap

    Rig p;
    p.Down(0, 300, 600);
    p.Move(0, 306, 610);
    // At the fit x lies inside its bounds and takes the whole step; y bounds
    // cross on a board this small, so y is outside and meets the resistance.
    EXPECT_FLOAT_EQ(p.surface.position.x, start.x + 6);
    EXPECT_FLOAT_EQ(p.surface.position.y, start.y - 10 * 0.35f);
    p.Up(0, 306, 610);
    EXPECT_TRUE(p.surface.taps.empty());
}

TEST(BoardGestures, PanOutsideTheBoundsMeetsResistance)
{
    Rig r;
    r.surface.position = {5000, 665}; // far right of maxX
    r.Down(0, 300, 600);
    r.Move(0, 320, 600);
    EXPECT_FLOAT_EQ(r.surface.position.x, 5000 + 20 * 0.35f);
    r.Up(0, 320, 600);
    // Released: the board snaps back into its bounds (centred: it is narrower than the window).
    ASSERT_TRUE(r.surface.moveRunning);
    EXPECT_FLOAT_EQ(r.surface.moveTarget.x, 360);
}

TEST(BoardGestures, LongPressPaintsAndDragsThroughCells)
{
    Rig r;
    r.surface.scale = 2.0f;
    const BoardPoint a = r.surface.BoardToView({25, 25});
    r.Down(0, a.x, a.y);
    r.gestures.Update(0.1f);
    EXPECT_TRUE(r.surface.paints.empty());
    r.gestures.Update(0.07f);
    ASSERT_EQ(r.surface.paints.size(), 1u);
    EXPECT_EQ(r.surface.longPresses, 1);
    EXPECT_TRUE(r.gestures.dragPaint());
    r.Down(1, 100, 100); // refused while drag painting
    EXPECT_FALSE(r.gestures.touch1Down());
    const BoardPoint same = r.surface.BoardToView({40, 40});
    r.Move(0, same.x, same.y);
    EXPECT_TRUE(r.surface.strokes.empty()); // same cell
    const BoardPoint next = r.surface.BoardToView({75, 40});
    r.Move(0, next.x, next.y);
    ASSERT_EQ(r.surface.strokes.size(), 1u);
    r.Up(0, next.x, next.y);
    EXPECT_FALSE(r.gestures.dragPaint());
    EXPECT_TRUE(r.surface.taps.empty());
}

TEST(BoardGestures, LongPressInBucketModeDoesNothing)
{
    Rig r;
    r.surface.bucket = true;
    r.Down(0, 300, 600);
    r.gestures.Update(0.2f);
    r.Up(0, 300, 600);
    EXPECT_TRUE(r.surface.paints.empty());
    EXPECT_TRUE(r.surface.taps.empty());
    EXPECT_FALSE(r.gestures.dragPaint());
}

TEST(BoardGestures, PinchScalesAboutTheMidpointAndNeverTaps)
{
    Rig r;
    r.surface.scale = 1.0f;
    const BoardPoint underMid = r.surface.ViewToBoard({350, 600});
    r.Down(0, 300, 600);
    r.Down(1, 400, 600);
    // Re-anchored: the same board point is still under the midpoint.
    const BoardPoint after = r.surface.ViewToBoard({350, 600});
    EXPECT_NEAR(after.x, underMid.x, 0.01);
    EXPECT_NEAR(after.y, underMid.y, 0.01);
    r.gestures.Moved({{0, {275, 600}}, {1, {425, 600}}}); // 100 → 150: +0.5
    EXPECT_NEAR(r.surface.scale, 1.5f, 1e-4);
    EXPECT_EQ(r.surface.pinches, 1);
    const BoardPoint still = r.surface.ViewToBoard({350, 600});
    EXPECT_NEAR(still.x, underMid.x, 0.01);
    r.Up(1, 425, 600);
    r.Up(0, 275, 600);
    EXPECT_TRUE(r.surface.taps.empty());
}

TEST(BoardGestures, PinchLimitsResistanceAndSnapBack)
{
    struct Case
    {
        const char* name;
        float spread; // finger distance after the step, from 100
        float restScale;
    };
    Rig probe;
    const float fit = probe.surface.frame.minScale;
    const Case cases[] = {{"in by 10", 1000, 2.08f}, {"out by 0.1", 10, fit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.Down(0, 310, 600);
        r.Down(1, 410, 600);
        for (int i = 0; i < 30; ++i) {
            const float half = 50 + (c.spread / 2 - 50) * float(i + 1) / 30;
            r.gestures.Moved({{0, {360 - half, 600}}, {1, {360 + half, 600}}});
            ASSERT_GE(r.surface.scale, 0.5f * fit - 1e-6f);
            ASSERT_LE(r.surface.scale, 1.5f * 2.08f + 1e-6f);
        }
        r.gestures.Ended({{0, {0, 0}}, {1, {0, 0}}});
        r.surface.Settle();
        EXPECT_NEAR(r.surface.scale, c.restScale, 1e-5);
    }
    // At the fit, a pinch step moves the scale by a tenth of the ratio.
    Rig r;
    r.Down(0, 300, 600);
    r.Down(1, 400, 600);
    r.gestures.Moved({{0, {250, 600}}, {1, {450, 600}}});
    EXPECT_NEAR(r.surface.scale, fit + 0.1f, 1e-5);
}

TEST(BoardGestures, FingersOnOnePointGiveNoNaN)
{
    Rig r;
    r.Down(0, 300, 600);
    r.Down(1, 300, 600);
    r.gestures.Moved({{0, {200, 600}}, {1, {400, 600}}});
    EXPECT_TRUE(std::isfinite(r.surface.scale));
    r.gestures.Moved({{0, {150, 600}}, {1, {450, 600}}}); // now a real step
    EXPECT_GT(r.surface.scale, r.surface.frame.minScale);
}

// Random orders of downs, moves, ups and cancels with ids 0 to 2: the board's
// scale stays finite and in the pinch range, and the machine ends idle.
TEST(BoardGestures, OddTouchOrdersLeaveASaneBoard)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coord(-200, 1500);
    for (int round = 0; round < 50; ++round) {
        Rig r;
        const BoardFrame& f = r.surface.frame;
        for (int step = 0; step < 300; ++step) {
            const int id = int(rng() % 3);
            const GestureTouch t{id, {coord(rng), coord(rng)}};
            switch (rng() % 6) {
            case 0:
                r.gestures.Began({t});
                break;
            case 1:
            case 2:
                r.gestures.Moved({t});
                break;
            case 3:
                r.gestures.Moved({t, {int(rng() % 3), {coord(rng), coord(rng)}}});
                break;
            case 4:
                r.gestures.Ended({t});
                break;
            default:
                r.gestures.Update(0.05f);
                break;
            }
            if (rng() % 7 == 0) r.surface.Settle();
            ASSERT_TRUE(std::isfinite(r.surface.scale));
            ASSERT_TRUE(std::isfinite(r.surface.position.x) && std::isfinite(r.surface.position.y));
            ASSERT_GE(r.surface.scale, 0.5f * f.minScale - 1e-6f);
            ASSERT_LE(r.surface.scale, 1.5f * f.maxScale + 1e-6f);
        }
        r.gestures.Ended({{0, {0, 0}}, {1, {0, 0}}});
        r.surface.Settle();
        EXPECT_FALSE(r.gestures.touch0Down() || r.gestures.touch1Down() || r.gestures.dragPaint());
        EXPECT_GE(r.surface.scale, f.minScale - 1e-6f);
        EXPECT_LE(r.surface.scale, f.maxScale + 1e-6f);
    }
}

} // namespace
