// Keys on a headless board, played through the script player: each key
// leaves the board as its button or gesture does (selected colour, tool,
// scale, anchor, position, palette strip, host calls), on two boards side
// by side. Keys do nothing under a dialog; the board reports its progress.
#include "PanelRig.h"

#include "dialogs/DialogBase.h"

#include "engine/backend/Script.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kId = 31;
constexpr int kColours = 22;

// 22 colours in two rows of 11 (colour k at column (k − 1) % 11), repeated
// twice so that a colour takes several cells; colour 2 is finished.
FixturePicture Palette22()
{
    FixturePicture p;
    p.id = kId;
    p.cols = 22;
    p.rows = 4;
    for (int y = 0; y < p.rows; ++y)
        for (int x = 0; x < p.cols; ++x) p.cells.push_back(uint8_t((x + y * 11) % kColours + 1));
    for (int k = 0; k < kColours; ++k) p.palette.push_back(0x102030u * uint32_t(k % 7 + 1) + uint32_t(k));
    for (uint8_t c : p.cells) p.fills.push_back(c == 2 ? 2 : 0);
    return p;
}

struct BoardState
{
    int colour;
    bool bucket;
    float scale;
    te::Vec2 anchor, position, strip;
    int shares;
};

BoardState Read(const PanelRig& rig)
{
    te::Node* board = rig.panel->GetBoardNode();
    te::Vec2 strip;
    if (auto* scroll =
            dynamic_cast<te::ui::ScrollView*>(rig.panel->GetColorButton(1)->getParent()->getParent()))
        strip = scroll->getInnerContainerPosition();
    return {rig.panel->GetSelectedColor(),  rig.panel->InBucketMode(), board->getScale(),
            board->getAnchorPoint(),        board->getPosition(),      strip,
            rig.host.log.Count("ShareWork")};
}

void ExpectSame(const BoardState& key, const BoardState& ref, const std::string& what)
{
    EXPECT_EQ(key.colour, ref.colour) << what;
    EXPECT_EQ(key.bucket, ref.bucket) << what;
    EXPECT_NEAR(key.scale, ref.scale, 1e-4) << what;
    EXPECT_NEAR(key.anchor.x, ref.anchor.x, 1e-4) << what;
    EXPECT_NEAR(key.anchor.y, ref.anchor.y, 1e-4) << what;
    EXPECT_NEAR(key.position.x, ref.position.x, 1e-2) << what;
    EXPECT_NEAR(key.position.y, ref.position.y, 1e-2) << what;
    EXPECT_NEAR(key.strip.x, ref.strip.x, 1e-2) << what;
    EXPECT_EQ(key.shares, ref.shares) << what;
}

// Queues script lines, as a script file would give them.
void Play(PanelRig& rig, const std::string& lines)
{
    std::vector<te::ScriptCommand> commands;
    te::ScriptError error;
    ASSERT_TRUE(te::parseScript(lines, "keys", commands, error)) << error.text();
    rig.session.script().queue(commands);
    rig.Run();
}

te::Vec2 Centre()
{
    const te::Rect r = te::Director::instance().getShownWindowRect();
    return {r.getMidX(), r.getMidY()};
}

std::string Point(te::Vec2 p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

void ZoomIn(PanelRig& rig)
{
    rig.panel->OnBtnTipTool();
    rig.Frames(15);
}

struct KeyCase
{
    const char* key; // the script's key lines
    std::function<void(PanelRig&)> before;
    std::function<void(PanelRig&)> reference; // the button or gesture
};

TEST(BoardKeys, EachKeyDoesWhatItsButtonOrGestureDoes)
{
    // A colour off the strip's screen is first dragged into view, slowly, as a player would.
    auto tapColour = [](int k) {
        return [k](PanelRig& rig) {
            std::string lines;
            if (k > 5) {
                const te::Vec2 at = rig.ColorButtonWindow(1);
                const te::Vec2 from(600, at.y), to(600 - float(k - 4) * 126, at.y);
                lines = "drag " + Point(from) + " " + Point(to) + " 1.0\nwait 1\n";
            }
            Play(rig, lines + "tap @board/palette/color" + std::to_string(k) + "\n");
        };
    };
    auto tool = [](const char* name) {
        return [name](PanelRig& rig) { Play(rig, std::string("tap @board/") + name + "\n"); };
    };
    auto none = [](PanelRig&) {};
    auto pinch = [](float factor) {
        return [factor](PanelRig& rig) {
            Play(rig, "pinch " + Point(Centre()) + " " + std::to_string(factor) + " " +
                          std::to_string(te::GestureSynth::kWheelStepFrames / 60.0) + "\n");
        };
    };
    // The view moves the arrow's way: a finger drags the board the other way by a tenth of the window.
    auto drag = [](float fx, float fy) {
        return [fx, fy](PanelRig& rig) {
            const te::Rect r = te::Director::instance().getShownWindowRect();
            const te::Vec2 c = Centre();
            const te::Vec2 to(c.x + fx * r.size.width * 0.1f, c.y + fy * r.size.height * 0.1f);
            Play(rig, "drag " + Point(c) + " " + Point(to) + " " + std::to_string(1 / 60.0) + "\n");
        };
    };
    const float wheel = te::GestureSynth::kWheelStepFactor;
    const KeyCase cases[] = {
        {"key 3", none, tapColour(3)},
        {"key 0", none, tapColour(10)},
        {"key shift+2", none, tapColour(12)},
        {"key shift+0", none, tapColour(20)},
        {"key ]", none, tapColour(3)}, // colour 2 is finished
        {"key 4\nkey [", tapColour(4), tapColour(3)},
        {"key 1\nkey [", none,
         [tapColour](PanelRig& rig) {
             tapColour(1)(rig);
             tapColour(22)(rig);
         }},
        {"key b", none, tool("tools/paint")},
        {"key h", none, tool("tools/tip")},
        {"key z", none, tool("tools/zoom")},
        {"key +", ZoomIn, pinch(wheel)},
        {"key -", ZoomIn, pinch(1 / wheel)},
        {"key right", ZoomIn, drag(-1, 0)},
        {"key left", ZoomIn, drag(1, 0)},
        {"key up", ZoomIn, drag(0, 1)},
        {"key down", ZoomIn, drag(0, -1)},
        {"key home", ZoomIn, tool("tools/zoom")},
        {"key ctrl+s", none, tool("top/share")},
    };
    BoardFixture fx;
    fx.Add(Palette22());
    for (const KeyCase& c : cases) {
        BoardState byKey, byButton;
        {
            PanelRig rig(fx, kId);
            c.before(rig);
            // A key's gesture plays after the key's frame: time for it and its snap back.
            Play(rig, std::string(c.key) + "\nwait 0.3\n");
            byKey = Read(rig);
        }
        {
            PanelRig rig(fx, kId);
            c.before(rig);
            c.reference(rig);
            Play(rig, "wait 0.3\n");
            byButton = Read(rig);
        }
        ExpectSame(byKey, byButton, c.key);
    }
}

// Space held while the pointer moves pans as the same drag of a finger does.
TEST(BoardKeys, SpaceWithThePointerPansAsADrag)
{
    BoardFixture fx;
    fx.Add(Palette22());
    const te::Vec2 from(300, 600);
    const te::Vec2 step(-24, 16);
    BoardState byKey, byFinger;
    {
        PanelRig rig(fx, kId);
        ZoomIn(rig);
        std::string lines = "hover " + Point(from) + "\nkeydown space\nhover " + Point(from) + "\n";
        for (int k = 1; k <= 5; ++k) lines += "hover " + Point(from + step * float(k)) + "\n";
        Play(rig, lines + "keyup space\n");
        byKey = Read(rig);
    }
    {
        PanelRig rig(fx, kId);
        ZoomIn(rig);
        const te::Vec2 start = rig.panel->GetBoardNode()->getPosition();
        Play(rig,
             "drag " + Point(from) + " " + Point(from + step * 5.f) + " " + std::to_string(5 / 60.0) + "\n");
        byFinger = Read(rig);
        EXPECT_GT(std::abs(byFinger.position.x - start.x), 50.f); // it did pan
    }
    ExpectSame(byKey, byFinger, "space and the pointer");
}

// A quick run of zoom keys is as many notches as presses: six + on
// consecutive frames end where six + a moment apart do, and - likewise.
TEST(BoardKeys, EveryZoomKeyIsOneNotchHoweverFastTheyCome)
{
    BoardFixture fx;
    fx.Add(Palette22());
    for (const char* key : {"+", "-"}) {
        SCOPED_TRACE(key);
        std::string quick, spaced;
        for (int k = 0; k < 6; ++k) {
            quick += std::string("key ") + key + "\n";
            spaced += std::string("key ") + key + "\nwait 0.3\n";
        }
        // The minus run starts eight notches in, so it stays above the fit.
        std::string before;
        if (key[0] == '-')
            for (int k = 0; k < 8; ++k) before += "key +\nwait 0.3\n";
        BoardState fast, slow;
        float start = 0;
        {
            PanelRig rig(fx, kId);
            Play(rig, before);
            start = rig.panel->GetBoardNode()->getScale();
            Play(rig, quick + "wait 1\n");
            fast = Read(rig);
        }
        {
            PanelRig rig(fx, kId);
            Play(rig, before + spaced);
            slow = Read(rig);
        }
        // The same view: scale and where the board's centre shows. The anchor
        // may differ, as each notch pinches about the window's centre.
        EXPECT_NEAR(fast.scale, slow.scale, 1e-4);
        for (int axis = 0; axis < 2; ++axis) {
            auto centre = [axis](const BoardState& b) {
                const float size = axis == 0 ? 22 * 50.f : 4 * 50.f;
                const float a = axis == 0 ? b.anchor.x : b.anchor.y,
                            p = axis == 0 ? b.position.x : b.position.y;
                return p + (0.5f - a) * size * b.scale;
            };
            EXPECT_NEAR(centre(fast), centre(slow), 0.5f) << "axis " << axis;
        }
        EXPECT_GT(std::abs(fast.scale - start), 0.3f);
    }
}

TEST(BoardKeys, KeysDoNothingUnderADialog)
{
    BoardFixture fx;
    fx.Add(Palette22());
    PanelRig rig(fx, kId);
    const BoardState before = Read(rig);
    DialogBase* dialog = DialogBase::create(DialogDef{});
    rig.panel->getParent()->addChild(dialog, 20);
    Play(rig, "key 5\nkey b\nkey +\nkey right\nkey ctrl+s\n");
    ExpectSame(Read(rig), before, "under a dialog");
    dialog->removeFromParent();
    Play(rig, "key 5\n");
    EXPECT_EQ(rig.panel->GetSelectedColor(), 5);
}

TEST(BoardKeys, TheBoardReportsItsProgressAsCellsAreFilled)
{
    BoardFixture fx;
    fx.Add(Palette22());
    PanelRig rig(fx, kId);
    rig.Frames(2);
    // Colour 2's 4 cells of 88 are right: 4 %.
    ASSERT_EQ(rig.host.log.Count("OnBoardProgress"), 1);
    EXPECT_EQ(rig.host.log.Last("OnBoardProgress")->args, (std::vector<std::string>{"31", "4"}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 22; ++x)
            if (rig.panel->GetGridColorNum(y, x) == 1) rig.panel->SetTile(y, x, 1, false);
    rig.Frames(2);
    // And colour 1's: 8 of 88, 9 %.
    EXPECT_EQ(rig.host.log.Last("OnBoardProgress")->args, (std::vector<std::string>{"31", "9"}));
    rig.Frames(5);
    EXPECT_EQ(rig.host.log.Count("OnBoardProgress"), 2); // only changes are reported
}

} // namespace
