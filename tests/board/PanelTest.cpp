// The board on a headless engine: selection, painting, tools, saving and the
// odd cases, driven by touches at the window points of cells and buttons.
//
// Sections: opening (selection, marks, labels, the palette strip) · painting
// (auto zoom, wrong fills, the move to the next colour, drag strokes) ·
// bucket · hint and zoom tools · half pictures · saving · odd cases.
#include "PanelRig.h"

#include "board/zbParticleTile.h"
#include "content/GameDB.h"
#include "dialogs/DialogBase.h"
#include "engine/backend/Script.h"
#include "picture/PicturePaths.h"

#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr uint32_t kRed = 0xd03030, kGreen = 0x30a040, kBlue = 0x3050d0, kLight = 0xf0f0f0;

// Selects colour k on the palette (which also spends the one auto zoom).
void Select(PanelRig& rig, int k)
{
    rig.TapWindow(rig.ColorButtonWindow(k));
}

TEST(DrawPanelOpen, SelectsTheFirstUnfinishedColourAndMarksFinishedOnes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> fills;
        int selected;
        std::vector<bool> marks;
    } cases[] = {
        {"nothing filled", {}, 1, {false, false, false}},
        {"1 and 2 finished", {1, 2, 0, 1, 2, 0}, 3, {true, true, false}},
        {"everything finished", {1, 2, 3, 1, 2, 3}, 1, {true, true, true}},
        {"a wrong fill does not finish", {1, 2, 1, 1, 2, 0}, 3, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        fx.Add(StripesPicture(10, c.fills));
        PanelRig rig(fx, 10);
        ASSERT_TRUE(rig.panel->IsLoaded());
        EXPECT_EQ(rig.panel->GetSelectedColor(), c.selected);
        for (int k = 1; k <= 3; ++k) {
            te::Node* ok = rig.panel->GetColorButton(k)->getChildByName("ok");
            EXPECT_EQ(ok && ok->isVisible(), bool(c.marks[k - 1])) << "colour " << k;
        }
        EXPECT_EQ(rig.host.log.Count("tjStartImage"), 1);
    }
}

TEST(DrawPanelOpen, NumberLabelsFollowTheClearNumbersPreference)
{
    // Light grey; (190, 190, 189) and pale yellow, white under the classic rule; blue.
    const std::vector<uint32_t> palette = {kLight, 0xbebebd, 0xfff096, kBlue};
    const te::Color4B B(0, 0, 0, 255), W = te::Color4B::WHITE;
    struct Case
    {
        const char* name;
        const char* file; // nullptr: no preferences file
        std::vector<te::Color4B> want;
    } cases[] = {
        {"no preferences: on for a new player", nullptr, {B, B, B, W}},
        {"clear numbers off", "{\"clearNumbers\":false}", {B, W, W, W}},
        {"clear numbers on", "{\"clearNumbers\":true}", {B, B, B, W}},
        {"damaged preferences", "{\"clearNumbers\":fals", {B, B, B, W}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        FixturePicture p = OneColourPicture(11, 4, 1);
        p.cells = {1, 2, 3, 4};
        p.palette = palette;
        fx.Add(p);
        if (c.file) std::ofstream(fx.writable + "preferences.json") << c.file;
        PanelRig rig(fx, 11);
        for (int k = 1; k <= 4; ++k) {
            auto* num = dynamic_cast<te::Label*>(rig.panel->GetColorButton(k)->getChildByName("num"));
            ASSERT_TRUE(num);
            EXPECT_EQ(num->getTextColor(), c.want[size_t(k - 1)]) << "colour " << k;
        }
        // The digit on the pale yellow swatch, as drawn: its darkest pixel.
        const te::Vec2 at = rig.ColorButtonWindow(3);
        int darkest = 255 * 3;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const te::Color4B px = rig.session.pixel(int(at.x) + dx, int(at.y) + dy);
                darkest = std::min(darkest, px.r + px.g + px.b);
            }
        if (c.want[2] == B)
            EXPECT_LT(darkest, 150) << "a black digit shows";
        else
            EXPECT_GT(darkest, 400) << "no dark digit on the swatch";
    }
}

TEST(DrawPanelOpen, DraggingThePaletteScrollsWithoutSelecting)
{
    BoardFixture fx;
    FixturePicture p = OneColourPicture(16, 12, 1);
    p.palette.clear();
    for (int k = 0; k < 12; ++k) {
        p.cells[size_t(k)] = uint8_t(k + 1);
        p.palette.push_back(0x102030u * uint32_t(k + 1));
    }
    fx.Add(p);
    PanelRig rig(fx, 16);
    ASSERT_EQ(rig.panel->GetSelectedColor(), 1);
    const te::Vec2 start = rig.ColorButtonWindow(4);
    rig.session.script().drag(start, te::Vec2(start.x - 300, start.y), 0.3f);
    rig.Run();
    EXPECT_EQ(rig.panel->GetSelectedColor(), 1);
    EXPECT_LT(rig.ColorButtonWindow(4).x, start.x - 100); // the strip moved
    EXPECT_EQ(rig.panel->GetRemainTotal(), 12);
}

TEST(DrawPanelPaint, FirstTapZoomsInAndLaterTapsPaint)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(12, 20, 20));
    PanelRig rig(fx, 12);
    const float fit = rig.panel->GetMinScale();
    rig.TapCell(3, 3);
    EXPECT_EQ(rig.panel->GetFillColorNum(3, 3), 0);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), 0.8f * 2.08f, 1e-4);
    EXPECT_GT(rig.panel->GetBoardNode()->getScale(), fit);
    // The zoom anchors at the colour's first cell from the top: (0, 19).
    rig.TapCell(0, 19);
    EXPECT_EQ(rig.panel->GetFillColorNum(19, 0), 1);
    EXPECT_EQ(rig.panel->GetRemainTotal(), 399);
}

TEST(DrawPanelPaint, WrongFillsAreTranslucentAndEmptyOnAWrongRepaint)
{
    BoardFixture fx;
    fx.Add(StripesPicture(13));
    PanelRig rig(fx, 13);
    Select(rig, 2);
    rig.TapCell(0, 0); // colour 1 painted with 2
    EXPECT_EQ(rig.panel->GetFillColorNum(0, 0), 2);
    const int key = 0;
    ASSERT_TRUE(rig.panel->GetTileLayer()->HasCell(key));
    EXPECT_EQ(rig.panel->GetTileLayer()->CellColor(key).a, 100);
    EXPECT_EQ(rig.panel->GetRemainTotal(), 6);
    rig.TapCell(0, 0); // the same wrong colour empties it
    EXPECT_EQ(rig.panel->GetFillColorNum(0, 0), 0);
    EXPECT_FALSE(rig.panel->GetTileLayer()->HasCell(key));
    Select(rig, 1);
    rig.TapCell(0, 0);
    EXPECT_EQ(rig.panel->GetTileLayer()->CellColor(key).a, 255);
    EXPECT_EQ(rig.panel->GetRemainTotal(), 5);
}

TEST(DrawPanelPaint, FinishingAColourMovesToTheNextUnfinishedOne)
{
    BoardFixture fx;
    // Colour 3 will be finished while 1 is still open: the move wraps to 1.
    fx.Add(StripesPicture(14, {0, 2, 3, 0, 2, 0}));
    PanelRig rig(fx, 14);
    EXPECT_EQ(rig.panel->GetSelectedColor(), 1);
    Select(rig, 3);
    rig.TapCell(2, 0); // (2, 0): last cell of colour 3
    EXPECT_EQ(rig.panel->GetSelectedColor(), 1);
    // A fill made while the selected colour is finished moves on, even one that changes nothing.
    rig.TapCell(0, 0);
    rig.TapCell(0, 1);
    EXPECT_EQ(rig.panel->GetRemainTotal(), 0);
    EXPECT_EQ(rig.panel->GetSelectedColor(), -1); // the finished picture clears the selection
}

TEST(DrawPanelPaint, LongPressPaintsEveryCellOfAFastStroke)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(15, 6, 4));
    PanelRig rig(fx, 15);
    Select(rig, 1);
    rig.session.script().down(0, rig.CellWindow(0, 1));
    rig.session.script().wait(0.25f);
    rig.session.script().move(0, rig.CellWindow(5, 1)); // one move across five cells
    rig.session.script().up(0, rig.CellWindow(5, 1));
    rig.Run();
    for (int x = 0; x < 6; ++x) EXPECT_EQ(rig.panel->GetFillColorNum(1, x), 1) << "x " << x;
    EXPECT_EQ(rig.panel->GetFillColorNum(0, 0), 0);
    EXPECT_EQ(rig.host.log.Count("ShakePhone"), 1);
}

TEST(DrawPanelBucket, FillsOneAreaWithItsOwnColour)
{
    // 4 × 3, file order:
    //   1 1 0 2
    //   0 0 1 2
    //   2 2 1 2
    FixturePicture p;
    p.id = 20;
    p.cols = 4;
    p.rows = 3;
    p.cells = {1, 1, 0, 2, 0, 0, 1, 2, 2, 2, 1, 2};
    p.palette = {kRed, kGreen};
    struct Case
    {
        const char* name;
        int x, y;
        std::vector<uint8_t> fills;
        std::vector<uint8_t> want;
        int selectedAfter; // selection stays cleared in bucket mode
    } cases[] = {
        {"background does nothing", 2, 2, {}, std::vector<uint8_t>(12, 0), -1},
        {"corner neighbours stay apart", 0, 2, {}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
        {"corrects wrong cells, colour 2",
         3,
         0,
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
         {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2},
         -1},
        {"an area already right does nothing",
         0,
         2,
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        p.fills = c.fills;
        fx.Add(p);
        PanelRig rig(fx, 20);
        Select(rig, 1);
        rig.panel->OnBtnPaintTool();
        EXPECT_TRUE(rig.panel->InBucketMode());
        rig.TapCell(c.x, c.y);
        const auto& fills = rig.panel->Model().fillColorNums();
        EXPECT_EQ(std::vector<uint8_t>(fills.begin(), fills.end()), c.want);
        EXPECT_EQ(rig.panel->GetSelectedColor(), c.selectedAfter);
    }
}

TEST(DrawPanelBucket, ALargeFillStartsAtMostTwoHundredFiftySixBursts)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(24, 80, 80));
    PanelRig rig(fx, 24);
    rig.panel->OnBtnPaintTool();
    rig.panel->DoPaintBucket(te::Vec2(2000, 2000));
    EXPECT_EQ(rig.panel->GetRemainTotal(), 0);
    int bursts = 0;
    for (te::Node* child : rig.panel->GetBoardNode()->getChildren())
        bursts += dynamic_cast<zbParticleTile*>(child) != nullptr;
    EXPECT_GT(bursts, 200);
    EXPECT_LE(bursts, 256);
    rig.Frames(70); // a second later every burst has removed itself
    for (te::Node* child : rig.panel->GetBoardNode()->getChildren())
        EXPECT_EQ(dynamic_cast<zbParticleTile*>(child), nullptr);
}

TEST(DrawPanelBucket, LongPressInBucketModeNeitherPaintsNorFills)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(21, 6, 4));
    PanelRig rig(fx, 21);
    Select(rig, 1);
    rig.panel->OnBtnPaintTool();
    rig.session.script().press(rig.CellWindow(2, 2), 0.4f);
    rig.Run();
    EXPECT_EQ(rig.panel->GetRemainTotal(), 24);
}

TEST(DrawPanelTools, HintSelectsAndBringsTheFirstOpenCellIntoView)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(22, 40, 40));
    PanelRig rig(fx, 22);
    rig.panel->SelectColor(nullptr);
    rig.panel->OnBtnTipTool();
    rig.Frames(15);
    EXPECT_EQ(rig.panel->GetSelectedColor(), 1);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), 1.664f, 1e-4);
    // The target (0, 39) is anchored at its lower-left corner.
    EXPECT_NEAR(rig.panel->GetBoardNode()->getAnchorPoint().x, 0.0f, 1e-6);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getAnchorPoint().y, 39.0f / 40, 1e-6);
    // Zoomed in past 1.144 the hint pans without zooming.
    rig.panel->GetBoardNode()->setScale(1.5f);
    rig.panel->OnBtnTipTool();
    rig.Frames(15);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), 1.5f, 1e-5);
}

// The hint's cell pulses once the view has moved there: on the found cell,
// in view, one at a time, and gone within a second.
TEST(DrawPanelTools, HintPulsesTheCellItFoundOnce)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(22, 40, 40));
    PanelRig rig(fx, 22);
    te::Node* board = rig.panel->GetBoardNode();
    rig.panel->OnBtnTipTool();
    rig.Frames(2); // the view is still moving: nothing shows yet
    te::Node* pulse = board->getChildByName(DrawPanel::kHintPulseName);
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->getOpacity(), 0);
    rig.Frames(23); // moved, and the ring has landed
    pulse = board->getChildByName(DrawPanel::kHintPulseName);
    ASSERT_NE(pulse, nullptr);
    EXPECT_GT(pulse->getOpacity(), 200);
    EXPECT_NEAR(pulse->getScale(), 1.f, 1e-4);
    EXPECT_EQ(pulse->getPosition(), te::Vec2(25, 1975)); // cell (0, 39)
    const te::Vec2 onScreen = board->convertToWorldSpace(pulse->getPosition());
    EXPECT_GT(onScreen.x, 0.f);
    EXPECT_LT(onScreen.x, 720.f);
    EXPECT_GT(onScreen.y, 230.f);
    EXPECT_LT(onScreen.y, 1280.f - 180.f);
    // A second hint replaces the first pulse; each is gone within a second.
    rig.panel->OnBtnTipTool();
    rig.Frames(1);
    int pulses = 0;
    for (te::Node* child : board->getChildren())
        if (child->getName() == DrawPanel::kHintPulseName) ++pulses;
    EXPECT_EQ(pulses, 1);
    rig.Frames(60);
    EXPECT_EQ(board->getChildByName(DrawPanel::kHintPulseName), nullptr);
}

TEST(DrawPanelTools, ZoomButtonGoesToTheLastPaintingView)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(23, 40, 40));
    PanelRig rig(fx, 23);
    const float fit = rig.panel->GetMinScale();
    rig.panel->OnBtnZoomTool(); // nothing painted: the auto zoom
    rig.Frames(15);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), 1.664f, 1e-4);
    rig.panel->SetTile(te::Vec2(25, 1975)); // a fill records the view
    const te::Vec2 pos = rig.panel->GetBoardNode()->getPosition();
    rig.panel->OnBtnZoomTool(); // zoomed in: back to the fit
    rig.Frames(15);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), fit, 1e-5);
    rig.panel->OnBtnZoomTool(); // at the fit: back to the last fill's view
    rig.Frames(15);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getScale(), 1.664f, 1e-4);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getPositionX(), pos.x, 1e-3);
    EXPECT_NEAR(rig.panel->GetBoardNode()->getPositionY(), pos.y, 1e-3);
}

TEST(DrawPanelHalf, LeftHalfIsFilledInAndOnlyTouchesAllowSaving)
{
    BoardFixture fx;
    FixturePicture p;
    p.id = 30;
    p.cols = 4;
    p.rows = 2;
    p.cells = {1, 2, 2, 1, 1, 0, 0, 1};
    p.palette = {kRed, kGreen};
    p.half = true;
    fx.Add(p);
    PanelRig rig(fx, 30);
    ASSERT_TRUE(rig.panel->IsLoaded());
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 0), 1);
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 1), 2);
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 2), 0);
    EXPECT_FALSE(rig.panel->CanSave());
    EXPECT_EQ(rig.panel->PercentText(), "0%");
    EXPECT_NE(rig.panel->GetBoardNode()->getChildByName("line"), nullptr);
    EXPECT_EQ(rig.host.log.Count("ShowHalfPictureTip"), 1); // once
    EXPECT_GE(rig.host.log.Count("tjEvent"), 2);
    EXPECT_FALSE(rig.panel->SaveWorksData());

    // A wrong colour, then the delete tool empties it, and that alone allows saving.
    rig.panel->SelectColor(rig.panel->GetColorButton(1));
    rig.panel->SetTile(te::Vec2(125, 75)); // (2, 1) is colour 2
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 2), 1);
    EXPECT_EQ(rig.panel->GetTileLayer()->CellColor(rig.panel->Model().CellKey(1, 2)).a, 254);
    rig.panel->OnBtnDeleteTool();
    rig.panel->SetTile(te::Vec2(125, 75));
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 2), 0);
    EXPECT_TRUE(rig.panel->CanSave());

    // Finishing: the figure reads 100% and the mirror line goes.
    rig.panel->SelectColor(rig.panel->GetColorButton(2));
    rig.panel->SetTile(te::Vec2(125, 75));
    rig.panel->SelectColor(rig.panel->GetColorButton(1));
    rig.panel->SetTile(te::Vec2(175, 75));
    rig.panel->SetTile(te::Vec2(175, 25));
    EXPECT_EQ(rig.panel->GetRemainTotal(), 0);
    EXPECT_EQ(rig.panel->PercentText(), "100%");
    rig.Frames(5);
    EXPECT_EQ(rig.panel->GetBoardNode()->getChildByName("line"), nullptr);

    // Clearing empties the right half and fills the left again.
    rig.panel->OnBtnClearTool();
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 2), 0);
    EXPECT_EQ(rig.panel->GetFillColorNum(1, 0), 1);
    EXPECT_EQ(rig.panel->PercentText(), "0%");
    te::Node* ok = rig.panel->GetColorButton(1)->getChildByName("ok");
    EXPECT_TRUE(!ok || !ok->isVisible());
}

TEST(DrawPanelHalf, AfterTheFinishATouchOnTheBoardBringsBackTheToolBarAndItsClear)
{
    const struct
    {
        const char* what;
        float after; // seconds from the last fill to the touch
        bool slidAway;
        void (*touch)(te::ScriptPlayer&);
    } cases[] = {
        {"a pan once the bar is away", 5.0f, true,
         [](te::ScriptPlayer& s) { s.drag(te::Vec2(300, 600), te::Vec2(420, 640), 0.3f); }},
        {"a pinch once the bar is away", 5.0f, true,
         [](te::ScriptPlayer& s) { s.pinch(te::Vec2(360, 600), 1.5f, 0.3f); }},
        {"a pan during the finishing text", 1.0f, false,
         [](te::ScriptPlayer& s) { s.drag(te::Vec2(300, 600), te::Vec2(420, 640), 0.3f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture fx;
        FixturePicture p;
        p.id = 31;
        p.cols = 4;
        p.rows = 2;
        p.cells = {1, 2, 2, 1, 1, 0, 0, 1};
        p.palette = {kRed, kGreen};
        p.half = true;
        fx.Add(p);
        PanelRig rig(fx, 31);
        ASSERT_TRUE(rig.panel->IsLoaded());
        te::Node* tools = rig.panel->GetDrawTools();
        const te::Vec2 home = tools->getPosition();
        rig.panel->SelectColor(rig.panel->GetColorButton(2));
        rig.panel->SetTile(te::Vec2(125, 75));
        rig.panel->SelectColor(rig.panel->GetColorButton(1));
        rig.panel->SetTile(te::Vec2(175, 75));
        rig.panel->SetTile(te::Vec2(175, 25));
        ASSERT_TRUE(rig.panel->IsFinishing());
        rig.Frames(int(c.after * 60));
        EXPECT_EQ(!tools->isVisible(), c.slidAway);

        c.touch(rig.session.script());
        rig.Run();
        rig.Frames(20);
        EXPECT_TRUE(tools->isVisible());
        EXPECT_NEAR(tools->getPositionY(), home.y, 0.01f);
        rig.Frames(300); // the rest of the reward leaves the bar where it is
        EXPECT_TRUE(tools->isVisible());
        EXPECT_NEAR(tools->getPositionY(), home.y, 0.01f);

        // The finished card has risen over it by now: closed, the board is the player's again.
        ASSERT_NE(rig.panel->GetFinishCard(), nullptr);
        rig.session.script().tap("finish_card/close");
        rig.Run();
        rig.TapWindow(rig.ToolWindow("clear"));
        EXPECT_EQ(rig.panel->GetFillColorNum(1, 2), 0) << "the right half is open again";
        EXPECT_EQ(rig.panel->PercentText(), "0%");
    }
}

TEST(DrawPanelSave, UntouchedWritesNothingAndChangesWriteBothFiles)
{
    BoardFixture fx;
    fx.Add(StripesPicture(40));
    {
        PanelRig rig(fx, 40);
        rig.panel->OnBtnBack();
        const RecordedCall* close = rig.host.log.Last("CloseDrawPanel");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->args, (std::vector<std::string>{"40", "0", "0"}));
        EXPECT_FALSE(fx.Exists("myworks/mydata/40.zb"));
        EXPECT_FALSE(fx.Exists("myworks/myimage/40.png"));
    }
    PanelRig rig(fx, 40);
    Select(rig, 1);
    rig.TapCell(0, 0);
    rig.panel->OnBtnShare();
    EXPECT_EQ(rig.host.log.Last("ShareWork")->args, (std::vector<std::string>{"40", "1", "0"}));
    rig.panel->OnBtnShare(); // nothing changed: no write, no reload
    EXPECT_EQ(rig.host.log.Last("ShareWork")->args, (std::vector<std::string>{"40", "0", "0"}));
    EXPECT_EQ(fx.ReadFile("myworks/mydata/40.zb"), std::string("\0\0\0\1\0\0", 6));
    rig.panel->OnBtnBack();
    EXPECT_EQ(rig.host.log.Last("CloseDrawPanel")->args, (std::vector<std::string>{"40", "1", "0"}));
    // After back the board takes no more input.
    rig.panel->SetTile(te::Vec2(75, 25));
    EXPECT_EQ(rig.panel->GetFillColorNum(0, 1), 0);
    EXPECT_EQ(GameDB::GetInstance()->GetImageFillGrids(40), 1);
}

TEST(DrawPanelSave, RatingIsOfferedAfterAFirstCompletionButNotAtApplicationEnd)
{
    struct Case
    {
        const char* name;
        bool appEnding;
        int ratingDialogs;
    } cases[] = {{"back", false, 1}, {"application end", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        fx.Add(OneColourPicture(44, 3, 2));
        PanelRig rig(fx, 44);
        GameDB::GetInstance()->completedCount = 2;
        rig.panel->OnBtnPaintTool();
        rig.panel->DoPaintBucket(te::Vec2(25, 25));
        ASSERT_EQ(rig.panel->GetRemainTotal(), 0);
        if (c.appEnding)
            EXPECT_TRUE(rig.panel->SaveWithoutClosing(true));
        else
            rig.panel->OnBtnBack();
        EXPECT_EQ(rig.host.log.Count("tjCompletedImage"), 1);
        rig.panel->removeFromParent(); // the scene lets the board go
        int rating = 0;
        for (const RecordedCall& call : rig.host.log.calls) rating += call.method == "ShowRatingPrompt";
        EXPECT_EQ(rating, c.ratingDialogs);
    }
}

TEST(DrawPanelFinish, TheCardRisesAfterTheRewardAndLeavingItKeepsTheRatingsPlace)
{
    struct Case
    {
        const char* name;
        const char* keys; // after the card has risen; "" plays Next picture
        int closes, nexts;
    } cases[] = {
        {"the back key closes the card, a second one leaves", "key back\nwait 0.1\nkey back\n", 1, 0},
        {"Close, then back", "tap @finish_card/close\nwait 0.1\nkey back\n", 1, 0},
        {"Next picture", "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        fx.Add(OneColourPicture(45, 3, 2));
        PanelRig rig(fx, 45);
        GameDB::GetInstance()->completedCount = 2;
        rig.panel->OnBtnPaintTool();
        rig.panel->DoPaintBucket(te::Vec2(25, 25));
        ASSERT_EQ(rig.panel->GetRemainTotal(), 0);
        rig.Frames(int(FinishReward::Seconds(false) * 60));
        EXPECT_EQ(rig.panel->GetFinishCard(), nullptr) << "not while the reward plays";
        rig.Frames(60);
        FinishCard* card = rig.panel->GetFinishCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getName(), FinishCard::kName);
        EXPECT_TRUE(card->Replaying());
        if (&c == &cases[0]) {
            rig.Frames(int((FinishCard::kRiseSeconds + FinishCard::kReplaySeconds) * 60));
            EXPECT_FALSE(card->Replaying());
        }

        if (*c.keys) {
            std::vector<te::ScriptCommand> commands;
            te::ScriptError error;
            ASSERT_TRUE(te::parseScript(c.keys, "card", commands, error)) << error.text();
            rig.session.script().queue(commands);
            rig.Run();
        } else {
            rig.panel->OnBtnNext(46, false);
        }
        // Next leaves the card on the board, which takes it along as it goes.
        EXPECT_EQ(rig.panel->GetFinishCard() == nullptr, c.nexts == 0);
        EXPECT_EQ(rig.host.log.Count("CloseDrawPanel"), c.closes);
        EXPECT_EQ(rig.host.log.Count("OpenNextPicture"), c.nexts);
        EXPECT_EQ(rig.host.log.Count("tjCompletedImage"), 1) << "saved once, as back saves";
        EXPECT_EQ(rig.host.log.Count("ShowRatingPrompt"), 0) << "not before the board goes";
        rig.panel->removeFromParent();
        EXPECT_EQ(rig.host.log.Count("ShowRatingPrompt"), 1);
    }
}

TEST(DrawPanelFinish, LeavingBeforeTheCardRisesLeavesNoCard)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(47, 3, 2));
    PanelRig rig(fx, 47);
    rig.panel->OnBtnPaintTool();
    rig.panel->DoPaintBucket(te::Vec2(25, 25));
    rig.Frames(30);
    rig.panel->OnBtnBack();
    rig.Frames(300);
    EXPECT_EQ(rig.panel->GetFinishCard(), nullptr);
    EXPECT_EQ(rig.host.log.Count("CloseDrawPanel"), 1);
}

TEST(DrawPanelSave, AFailedWriteIsTriedAgainLater)
{
    BoardFixture fx;
    fx.Add(StripesPicture(41));
    // A file where the works directory should be: every write into it fails.
    std::filesystem::remove_all(fx.writable + "myworks/mydata");
    {
        std::ofstream(fx.writable + "myworks/mydata") << "x";
    }
    PanelRig rig(fx, 41);
    Select(rig, 1);
    rig.TapCell(0, 0);
    EXPECT_FALSE(rig.panel->SaveWorksData());
    EXPECT_EQ(GameDB::GetInstance()->GetImageFillGrids(41), -1);
    std::filesystem::remove(fx.writable + "myworks/mydata");
    std::filesystem::create_directories(fx.writable + "myworks/mydata");
    EXPECT_TRUE(rig.panel->SaveWorksData());
    EXPECT_EQ(GameDB::GetInstance()->GetImageFillGrids(41), 1);
}

TEST(DrawPanelSave, PhotoSaveKeepsTheOtherPhotos)
{
    BoardFixture fx;
    FixturePicture p = StripesPicture(2001);
    p.photo = true;
    fx.Add(p);
    {
        GameDB db(fx.writable);
        db.AddPhoto(2000, 10);
        db.AddPhoto(2001, 6);
        ASSERT_TRUE(db.SavePhotoDB());
    }
    PanelRig rig(fx, 2001, true);
    ASSERT_TRUE(rig.panel->IsLoaded());
    EXPECT_EQ(rig.host.log.Count("tjStartImage"), 0);
    Select(rig, 1);
    rig.TapCell(0, 0);
    EXPECT_TRUE(rig.panel->SaveWithoutClosing(false));
    EXPECT_TRUE(fx.Exists("photo/works/2001.zb"));
    EXPECT_TRUE(fx.Exists("photo/works/2001.png"));
    GameDB reread(fx.writable);
    const auto& photos = reread.LoadPhotoDB();
    ASSERT_EQ(photos.size(), 2u);
    int filled = -1;
    for (const Photo_s& ph : photos)
        if (ph.photoId == 2001) filled = ph.filledGrids;
    EXPECT_EQ(filled, 1);
}

TEST(DrawPanelOdd, MissingPictureTellsThePlayerAndClosesWithoutWriting)
{
    BoardFixture fx;
    PanelRig rig(fx, 999);
    EXPECT_FALSE(rig.panel->IsLoaded());
    rig.session.script().tap(te::Vec2(360, 640));
    rig.session.script().keyBack();
    rig.Run();
    ASSERT_EQ(rig.host.log.Count("CloseDrawPanel"), 1);
    EXPECT_EQ(rig.host.log.Last("CloseDrawPanel")->args, (std::vector<std::string>{"999", "0", "0"}));
    EXPECT_FALSE(fx.Exists("myworks/mydata/999.zb"));
}

// The back key is never a dead end: zoomed in (the top bar faded away) it
// brings back the whole picture and the bar, at the fit it leaves; a dialog
// over the board takes it first, and a finished picture leaves as any other.
TEST(DrawPanelOdd, BackKeyFitsAZoomedBoardAndLeavesAtTheFit)
{
    struct Case
    {
        const char* name;
        bool zoomed, dialog, finished;
        int closes;        // CloseDrawPanel calls after the one key
        bool fitAfterward; // the board rests at its fit scale with the top bar shown
    } cases[] = {
        {"zoomed", true, false, false, 0, true},
        {"at the fit", false, false, false, 1, true},
        {"dialog open, zoomed", true, true, false, 0, false},
        {"dialog open, at the fit", false, true, false, 0, true},
        {"finishing, zoomed", true, false, true, 0, true},
        {"finishing, at the fit", false, false, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        fx.Add(OneColourPicture(42, 40, 40));
        PanelRig rig(fx, 42);
        if (c.finished) {
            Select(rig, 1);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (y != 0 || x != 0) rig.panel->SetTile(y, x, 1, false);
            rig.panel->SetTile(te::Vec2(25, 25)); // the last cell, as a tap paints it
            rig.Frames(15);
            ASSERT_TRUE(rig.panel->IsFinishing()) << rig.panel->GetRemainTotal();
        }
        const float fit = rig.panel->GetBoardNode()->getScale();
        if (c.zoomed) {
            rig.panel->GetBoardNode()->setScale(2.08f);
            rig.panel->OnScaling(2.08f);
            ASSERT_FALSE(rig.panel->GetTopBar()->isVisible());
        }
        DialogBase* dialog = nullptr;
        if (c.dialog) {
            dialog = DialogBase::create(DialogDef{});
            // Held here: once closed, the dialog removes itself from the scene.
            dialog->retain();
            rig.panel->getParent()->addChild(dialog, 20);
        }
        rig.session.script().keyBack();
        rig.Frames(15);
        rig.Run();
        EXPECT_EQ(rig.host.log.Count("CloseDrawPanel"), c.closes);
        if (c.dialog) {
            EXPECT_TRUE(dialog->IsClosing());
            dialog->release();
        }
        if (c.closes > 0) continue;
        const float s = rig.panel->GetBoardNode()->getScale();
        EXPECT_EQ(std::abs(s - fit) < 1e-4f, c.fitAfterward) << s;
        EXPECT_EQ(rig.panel->GetTopBar()->isVisible(), c.fitAfterward);
        if (c.fitAfterward) {
            EXPECT_EQ(rig.panel->GetTopBar()->getOpacity(), 255);
        }
        if (c.dialog) continue;
        // At the whole picture the next back leaves, the finished work saved.
        rig.session.script().keyBack();
        rig.Run();
        ASSERT_EQ(rig.host.log.Count("CloseDrawPanel"), 1);
        if (c.finished) {
            EXPECT_EQ(rig.host.log.Last("CloseDrawPanel")->args, (std::vector<std::string>{"42", "1", "1"}));
        }
    }
}

TEST(DrawPanelOdd, TouchesOnThePaletteNeverReachTheBoard)
{
    BoardFixture fx;
    fx.Add(OneColourPicture(43, 6, 4));
    PanelRig rig(fx, 43);
    Select(rig, 1);
    // A long press that starts on the palette bar and drags onto the board paints nothing.
    rig.session.script().down(0, te::Vec2(600, 1250));
    rig.session.script().wait(0.3f);
    rig.session.script().move(0, rig.CellWindow(2, 2));
    rig.session.script().up(0, rig.CellWindow(2, 2));
    rig.Run();
    EXPECT_EQ(rig.panel->GetRemainTotal(), 24);
}

} // namespace
