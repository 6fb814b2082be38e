// The key controls on their own, over the gesture rules and a plain surface:
// which key presses which button, and how a key's gesture reaches the rules
// over the frames after the key, as fingers on the glass would.
#include "FakeSurface.h"

#include "board/KeyControls.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Window points are view points here; the window is the design size.
class FakeTarget : public KeyTarget
{
public:
    void PressColour(int k) override { pressed.push_back(k); }
    int UnfinishedNeighbour(int step) const override { return step > 0 ? nextColour : previousColour; }
    bool CommandShown(KeyCommand c) const override { return c != hidden; }
    void RunCommand(KeyCommand c) override { commands.push_back(c); }
    void FitPicture() override { ++fits; }
    void GestureBeginning() override { ++beginnings; }
    te::Rect ShownWindow() const override { return te::Rect(0, 0, 720, 1280); }
    BoardPoint WindowToView(te::Vec2 w) const override { return {w.x, w.y}; }
    bool PointerWindow(te::Vec2& w) const override
    {
        if (!pointer) return false;
        w = *pointer;
        return true;
    }
    bool FingerOnScreen() const override { return finger; }

    std::vector<int> pressed;
    std::vector<KeyCommand> commands;
    int nextColour = 7, previousColour = 0;
    std::optional<KeyCommand> hidden;
    int fits = 0, beginnings = 0;
    std::optional<te::Vec2> pointer;
    bool finger = false;
};

struct Rig
{
    // Zoomed in half way, so a pan or a pinch stays inside the board's limits.
    Rig() : surface(80, 80), gestures(surface), keys(gestures, target)
    {
        surface.scale = 0.5f * surface.frame.maxScale;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            gestures.Update(1 / 60.f);
            keys.Update();
        }
        surface.Settle();
    }
    FakeSurface surface;
    BoardGestures gestures;
    FakeTarget target;
    KeyControls keys;
};

TEST(KeyControls, KeysPressTheButtonsTheyStandFor)
{
    using te::KeyCode;
    struct Case
    {
        const char* name;
        KeyCode code;
        uint8_t mods;
        bool used;
        std::vector<int> colours;
        std::vector<KeyCommand> commands;
    } cases[] = {
        {"3", te::digitKey(3), 0, true, {3}, {}},
        {"0 is ten", te::digitKey(0), 0, true, {10}, {}},
        {"shift+2", te::digitKey(2), te::KeyModShift, true, {12}, {}},
        {"shift+0", te::digitKey(0), te::KeyModShift, true, {20}, {}},
        {"ctrl+3 is no colour", te::digitKey(3), te::KeyModCtrl, false, {}, {}},
        {"] the next unfinished", KeyCode::BracketRight, 0, true, {7}, {}},
        {"[ with none unfinished", KeyCode::BracketLeft, 0, true, {}, {}},
        {"b", te::letterKey('B'), 0, true, {}, {KeyCommand::Bucket}},
        {"h", te::letterKey('H'), 0, true, {}, {KeyCommand::Hint}},
        {"z", te::letterKey('Z'), 0, true, {}, {KeyCommand::Zoom}},
        {"ctrl+s", te::letterKey('S'), te::KeyModCtrl, true, {}, {KeyCommand::Share}},
        {"alt+b is not the bucket", te::letterKey('B'), te::KeyModAlt, false, {}, {}},
        {"s alone", te::letterKey('S'), 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        Rig r;
        EXPECT_EQ(r.keys.OnKey(c.code, c.mods), c.used) << c.name;
        EXPECT_EQ(r.target.pressed, c.colours) << c.name;
        EXPECT_EQ(r.target.commands, c.commands) << c.name;
    }
    // A hidden button's key is the board's still, and does nothing.
    Rig r;
    r.target.hidden = KeyCommand::Bucket;
    EXPECT_TRUE(r.keys.OnKey(te::letterKey('B'), 0));
    EXPECT_TRUE(r.target.commands.empty());
    EXPECT_TRUE(r.keys.OnKey(KeyCode::Home, 0));
    EXPECT_EQ(r.target.fits, 1);
}

TEST(KeyControls, AnArrowIsADragOfATenthOfTheWindowOverTheNextTwoFrames)
{
    Rig r;
    const BoardPoint start = r.surface.position;
    ASSERT_TRUE(r.keys.OnKey(te::KeyCode::Right, 0));
    EXPECT_FALSE(r.gestures.touch0Down()); // nothing before the key's own frame ends
    r.Frames(1);
    EXPECT_TRUE(r.gestures.touch0Down());
    EXPECT_EQ(r.target.beginnings, 1);
    EXPECT_FLOAT_EQ(r.surface.position.x, start.x);
    r.Frames(1);
    EXPECT_FALSE(r.gestures.touch0Down());
    EXPECT_FALSE(r.keys.Playing());
    // The view goes right over the picture: the board moves left.
    EXPECT_NEAR(r.surface.position.x, start.x - 72, 1e-3);
    EXPECT_NEAR(r.surface.position.y, start.y, 1e-3);
    EXPECT_TRUE(r.surface.taps.empty());
    EXPECT_EQ(r.surface.longPresses, 0);
}

// + is two fingers 100 points either side of the window's centre spreading
// to 1.15 times their distance over four frames: the board ends as under
// those fingers, and - undoes most of it.
TEST(KeyControls, PlusIsTheWheelNotchPinchOfTwoFingers)
{
    Rig byFingers;
    const float c = 360, y = 640;
    byFingers.gestures.Began({{0, {c - 100, y}}});
    byFingers.gestures.Began({{1, {c + 100, y}}});
    for (int k = 1; k <= 4; ++k) {
        const float r = 100 * (1 + 0.15f * float(k) / 4);
        byFingers.gestures.Moved({{0, {c - r, y}}, {1, {c + r, y}}});
    }
    byFingers.gestures.Ended({{0, {c - 115, y}}});
    byFingers.gestures.Ended({{1, {c + 115, y}}});
    byFingers.surface.Settle();

    Rig byKey;
    const float start = byKey.surface.scale;
    ASSERT_TRUE(byKey.keys.OnKey(te::KeyCode::Plus, 0));
    byKey.Frames(1);
    EXPECT_TRUE(byKey.gestures.touch0Down() && byKey.gestures.touch1Down());
    byKey.Frames(KeyControls::kZoomStepFrames);
    EXPECT_FALSE(byKey.gestures.touch0Down() || byKey.gestures.touch1Down());
    EXPECT_GT(byKey.surface.scale, start);
    EXPECT_NEAR(byKey.surface.scale, byFingers.surface.scale, 1e-5);
    EXPECT_NEAR(byKey.surface.position.x, byFingers.surface.position.x, 1e-3);
    EXPECT_NEAR(byKey.surface.position.y, byFingers.surface.position.y, 1e-3);
    EXPECT_TRUE(byKey.surface.taps.empty());

    byKey.keys.OnKey(te::KeyCode::Minus, 0);
    byKey.Frames(1 + KeyControls::kZoomStepFrames);
    EXPECT_LT(byKey.surface.scale, byFingers.surface.scale);
}

TEST(KeyControls, AGestureKeyWaitsForFingersAndForTheGestureBeforeIt)
{
    Rig r;
    const BoardPoint start = r.surface.position;
    r.target.finger = true; // a finger anywhere on the screen
    EXPECT_TRUE(r.keys.OnKey(te::KeyCode::Plus, 0));
    EXPECT_FALSE(r.keys.Playing());
    r.target.finger = false;
    r.gestures.HoverPanTo({300, 300}); // a pan led by the pointer
    EXPECT_TRUE(r.keys.OnKey(te::KeyCode::Left, 0));
    EXPECT_FALSE(r.keys.Playing());
    r.gestures.HoverPanEnd();
    r.Frames(1);

    // Two presses in one frame make one drag.
    r.keys.OnKey(te::KeyCode::Left, 0);
    r.keys.OnKey(te::KeyCode::Left, 0);
    r.Frames(3);
    EXPECT_NEAR(r.surface.position.x, start.x + 72, 1e-3);
    EXPECT_EQ(r.target.beginnings, 1);
}

TEST(KeyControls, SpaceHeldPansWithThePointerUntilReleased)
{
    Rig r;
    const BoardPoint start = r.surface.position;
    r.target.pointer = te::Vec2(300, 600);
    r.keys.OnKey(te::KeyCode::Space, 0);
    r.Frames(1); // the pan starts where the pointer is
    r.target.pointer = te::Vec2(260, 630);
    r.Frames(1);
    EXPECT_TRUE(r.gestures.hoverPanning());
    EXPECT_NEAR(r.surface.position.x, start.x - 40, 1e-3);
    EXPECT_NEAR(r.surface.position.y, start.y - 30, 1e-3); // view y runs down
    r.keys.OnKeyUp(te::KeyCode::Space);
    EXPECT_FALSE(r.gestures.hoverPanning());
    r.target.pointer = te::Vec2(100, 100);
    r.Frames(1);
    EXPECT_NEAR(r.surface.position.x, start.x - 40, 1e-3);
}

} // namespace
