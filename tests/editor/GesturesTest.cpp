// The canvas gestures against a recording surface.
#include "editor/logic/EditorGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Surface : CanvasSurface
{
    CanvasPoint pos{360, 730};
    float scale = 1;
    std::vector<CanvasPoint> strokes, taps;
    int strokesEnded = 0, snaps = 0;
    CanvasPoint snapPos;
    float snapScale = 0;
    bool strokeAnswer = true;

    CanvasPoint CanvasPosition() const override { return pos; }
    float CanvasScale() const override { return scale; }
    void SetCanvasTransform(CanvasPoint p, float s) override { pos = p, scale = s; }
    void SnapCanvasTo(CanvasPoint p, float s) override { ++snaps, snapPos = p, snapScale = s; }
    bool StrokeAt(CanvasPoint w) override { return strokes.push_back(w), strokeAnswer; }
    void TapAt(CanvasPoint w) override { taps.push_back(w); }
    void StrokeEnded() override { ++strokesEnded; }
};

struct Rig
{
    Surface surface;
    EditorGestures gestures{surface, GestureFrame{720, 1280, 730, 7}};
    GestureTouch touches[4];

    void Down(int id, float x, float y)
    {
        touches[id] = GestureTouch{id, {x, y}, {x, y}, {x, y}};
        gestures.Began(touches[id]);
    }
    void Move(int id, float x, float y)
    {
        touches[id].previous = touches[id].location;
        touches[id].location = {x, y};
        gestures.Moved(touches[id]);
    }
    void Up(int id) { gestures.Ended(touches[id]); }
    void Frames(float seconds)
    {
        for (int i = 0; i < int(std::round(seconds * 60)); ++i) gestures.Update(1.0f / 60);
    }
};

TEST(EditorGestures, TapsPressesAndHolds)
{
    struct Case
    {
        float hold;
        int taps;
        EditorGestures::State afterHold;
    } cases[] = {
        {0.05f, 1, EditorGestures::Press},
        {0.2f, 0, EditorGestures::Press}, // between a tap and a stroke: nothing
        {0.4f, 0, EditorGestures::Draw},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.Down(0, 100, 500);
        rig.Frames(c.hold);
        EXPECT_EQ(rig.gestures.GetState(), c.afterHold) << c.hold;
        rig.Up(0);
        EXPECT_EQ(rig.surface.taps.size(), size_t(c.taps)) << c.hold;
        rig.Frames(1.0f / 60);
        EXPECT_EQ(rig.gestures.GetState(), EditorGestures::Idle);
        EXPECT_EQ(rig.surface.strokesEnded, 0) << "nothing was drawn";
    }
}

TEST(EditorGestures, StrokeFillsTheGapInCellStepsAndEndsOnce)
{
    Rig rig;
    rig.surface.scale = 2;
    rig.Down(0, 100, 500);
    rig.Frames(0.4f);
    rig.Move(0, 100 + 14 * 3 + 5, 500); // three steps of 14 points and a bit
    ASSERT_EQ(rig.surface.strokes.size(), 4u);
    EXPECT_FLOAT_EQ(rig.surface.strokes[1].x, 147 - 14);
    EXPECT_FLOAT_EQ(rig.surface.strokes[3].x, 147 - 42);
    rig.Move(0, 147, 500); // no delta: the point only
    EXPECT_EQ(rig.surface.strokes.size(), 5u);
    rig.Up(0);
    EXPECT_EQ(rig.surface.strokesEnded, 1);

    // A refused point (the eraser on white) fills no gap.
    Rig refused;
    refused.surface.strokeAnswer = false;
    refused.Down(0, 100, 500);
    refused.Frames(0.4f);
    refused.Move(0, 200, 500);
    EXPECT_EQ(refused.surface.strokes.size(), 1u);
}

TEST(EditorGestures, ASecondFingerEndsTheStrokeAndPinches)
{
    Rig rig;
    rig.Down(0, 300, 600);
    rig.Frames(0.4f);
    rig.Move(0, 310, 600);
    rig.Down(1, 410, 600);
    EXPECT_EQ(rig.surface.strokesEnded, 1);
    EXPECT_EQ(rig.gestures.GetState(), EditorGestures::Pinch);
    rig.Move(1, 510, 600); // distance 100 → 200
    EXPECT_FLOAT_EQ(rig.surface.scale, 2);
    rig.Move(1, 10000, 600);
    EXPECT_FLOAT_EQ(rig.surface.scale, EditorGestures::kMaxScale);
    rig.Move(1, 311, 600);
    EXPECT_FLOAT_EQ(rig.surface.scale, EditorGestures::kMinScale);
    rig.Up(0);
    rig.Up(1);
    EXPECT_EQ(rig.surface.strokesEnded, 1);
}

TEST(EditorGestures, FingersTogetherHoldTheScaleUntilTheyPart)
{
    Rig rig;
    rig.Down(0, 300, 600);
    rig.Down(1, 300.5f, 600);
    EXPECT_EQ(rig.gestures.PinchBase(), 0);
    rig.Move(1, 300.6f, 600);
    EXPECT_FLOAT_EQ(rig.surface.scale, 1);
    EXPECT_TRUE(std::isfinite(rig.surface.pos.x));
    rig.Move(1, 350, 600); // parted: based here, still scale 1
    EXPECT_FLOAT_EQ(rig.surface.scale, 1);
    rig.Move(1, 400, 600);
    EXPECT_FLOAT_EQ(rig.surface.scale, 2);
}

TEST(EditorGestures, ALiftedPinchFingerRebasesAtTheCurrentScale)
{
    Rig rig;
    rig.Down(0, 300, 600);
    rig.Down(1, 400, 600);
    rig.Down(2, 600, 600);
    rig.Move(1, 500, 600); // 0-1 distance 200 (base 100 after the third began)
    const float scale = rig.surface.scale;
    rig.Up(0); // now 1 and 2 lead, 100 apart
    rig.Move(2, 600, 600);
    EXPECT_FLOAT_EQ(rig.surface.scale, scale);
}

TEST(EditorGestures, SnapBackTargets)
{
    struct Case
    {
        CanvasPoint pos;
        float scale;
        CanvasPoint target;
        float targetScale;
    } cases[] = {
        {{100, 100}, 0.6f, {360, 730}, 1}, // below 1: home at scale 1
        {{800, 730}, 2, {720, 730}, 2},    // left edge inside the window
        {{-200, 730}, 2, {0, 730}, 2},     // right edge inside
        {{800, 2000}, 2, {720, 1090}, 2},  // both axes at once
        {{360, 730}, 1, {360, 730}, 1},    // at rest
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.surface.pos = c.pos;
        rig.surface.scale = c.scale;
        CanvasPoint p;
        float s;
        rig.gestures.SnapTarget(p, s);
        EXPECT_FLOAT_EQ(p.x, c.target.x) << c.pos.x << "," << c.pos.y;
        EXPECT_FLOAT_EQ(p.y, c.target.y) << c.pos.x << "," << c.pos.y;
        EXPECT_FLOAT_EQ(s, c.targetScale);
    }
    Rig rig;
    rig.Down(0, 100, 100);
    rig.Move(0, 300, 100); // pans 200
    rig.Up(0);
    rig.Frames(1.0f / 60);
    EXPECT_EQ(rig.surface.snaps, 1);
    EXPECT_FLOAT_EQ(rig.surface.snapPos.x, 360);
}

} // namespace
