// The editor's parts on their own, on a headless engine with the staged
// content and no editor: the canvas pane, the tools and the patterns.
#include "EditorRig.h"

#include "editor/CDrawPNGLoad.h"
#include "editor/CanvasPane.h"
#include "editor/EditorTools.h"
#include "editor/PatternStamp.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

namespace {

const te::Vec2 kWindow(720, 1280);

EditorBind PlainBind()
{
    return [](te::ui::Widget* w, std::function<void()> action) {
        w->addClickEventListener([action](te::Ref*) { action(); });
    };
}

// The centre of cell (x, y) in world points with the canvas at rest.
te::Vec2 CellWorld(int x, int y)
{
    const te::Vec2 window = EditorRig::CellCentre(x, y);
    return te::Vec2(window.x, kWindow.y - window.y);
}

TEST(CanvasPane, CellsUnderPointsAndASnapThatAGestureStops)
{
    EditorRig rig(-1);
    Canvas canvas;
    CanvasPane pane(kWindow);
    ASSERT_TRUE(pane.Build(rig.scene, 1, &canvas));
    EXPECT_EQ(pane.CellSize(), 7);
    for (const CellXY c : {CellXY{0, 0}, CellXY{99, 99}, CellXY{37, 64}}) {
        const CellXY at = pane.CellAt(CellWorld(c.x, c.y));
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }

    const CanvasPoint home = pane.Position();
    pane.SnapTo({home.x + 100, home.y}, 2);
    rig.session.step(30);
    EXPECT_FLOAT_EQ(pane.Position().x, home.x + 100);
    EXPECT_FLOAT_EQ(pane.Scale(), 2);
    pane.UpdateGrid();
    EXPECT_TRUE(pane.GridShown());
    EXPECT_FALSE(pane.FineGridShown());

    // A gesture takes the canvas mid-glide: the glide stops where the gesture put it.
    pane.SnapTo(home, 1);
    rig.session.step(3);
    pane.SetTransform({50, 60}, 1.5f);
    rig.session.step(30);
    EXPECT_FLOAT_EQ(pane.Position().x, 50);
    EXPECT_FLOAT_EQ(pane.Position().y, 60);
    EXPECT_FLOAT_EQ(pane.Scale(), 1.5f);
    pane.SetTransform(home, 1);
    pane.UpdateGrid();
    EXPECT_FALSE(pane.GridShown());
    EXPECT_TRUE(pane.FineGridShown()) << "at rest the cells keep a faint grid";
}

TEST(CanvasPane, TheCanvasRestsWholeBetweenTheTopRowAndThePaletteAtEveryWindow)
{
    // Design sizes of 720 × 1280, 480 × 800, 1080 × 2340, 1280 × 800, 1280 × 720 and 800 × 600 windows.
    const struct
    {
        float w, h;
        int cell;
    } windows[] = {{720, 1280, 7},  {768, 1280, 7},     {720, 1560, 7},
                   {2048, 1280, 7}, {2275.5f, 1280, 7}, {1706.6f, 1280, 7}};
    for (const auto& win : windows) {
        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        const CanvasPane pane(te::Vec2(win.w, win.h));
        EXPECT_EQ(pane.CellSize(), win.cell);
        const float half = 50.0f * float(pane.CellSize());
        EXPECT_GE(win.w / 2 - half, 0) << "wider than the window";
        EXPECT_LE(pane.HomeY() + half, win.h - 200) << "under the top row's buttons";
        EXPECT_GE(pane.HomeY() - half, 380) << "under the palette";
    }
}

TEST(EditorTools, TheBucketNeedsAColourAndTheEraserEndsBoth)
{
    EditorRig rig(-1);
    EditorTools tools;
    std::vector<int> touched;
    tools.BuildBar(rig.scene, kWindow, PlainBind(), [&](int i) { touched.push_back(i); });
    tools.BuildButtons(
        PlainBind(), [] {}, [] {}, [] {});
    tools.BuildHistory(
        rig.scene, kWindow.x / 2, kWindow.y - 135, PlainBind(), [] {}, [] {});
    EXPECT_EQ(tools.Selected(), -1);

    tools.ToggleFill(); // no colour yet: the first
    EXPECT_TRUE(tools.Fill());
    EXPECT_EQ(tools.Selected(), 0);
    tools.ToggleEraser();
    EXPECT_TRUE(tools.Erase());
    EXPECT_FALSE(tools.Fill());
    EXPECT_EQ(tools.Selected(), -1);
    tools.Select(4); // a colour ends erasing
    EXPECT_FALSE(tools.Erase());
    EXPECT_EQ(tools.Selected(), 4);
    tools.Select(99);
    EXPECT_EQ(tools.Selected(), -1);

    tools.ShowHistory(true, false);
    te::Node* undo = rig.scene->getChildByName("undo");
    te::Node* redo = rig.scene->getChildByName("redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_TRUE(undo->isVisible());
    EXPECT_FALSE(redo->isVisible());

    const float shownY = tools.Bar()->getPositionY();
    tools.ToggleBar();
    rig.session.step(10);
    EXPECT_FLOAT_EQ(tools.Bar()->getPositionY(), 0);
    tools.ToggleBar();
    rig.session.step(10);
    EXPECT_FLOAT_EQ(tools.Bar()->getPositionY(), shownY);
}

TEST(PatternStamp, OneFloatsAtATimeAndUndoBringsItBackWhereItWasStamped)
{
    EditorRig rig(-1);
    EditorDocument doc;
    CanvasPane pane(kWindow);
    ASSERT_TRUE(pane.Build(rig.scene, 1, &doc.GetCanvas()));
    PatternStamp patterns(pane, doc, kWindow);
    patterns.BuildStrip(rig.scene, PlainBind(), [](int) {});
    patterns.BuildOkButton(rig.scene, 12, PlainBind(), [] {});
    EXPECT_FALSE(patterns.Blocked());
    EXPECT_FALSE(patterns.Pick(0));
    EXPECT_FALSE(patterns.Pick(46));

    ASSERT_TRUE(patterns.Pick(1));
    doc.Commit();
    EXPECT_FALSE(patterns.Pick(2)); // one at a time
    EXPECT_TRUE(patterns.Blocked());
    ASSERT_NE(patterns.Floating(), nullptr);
    CDrawPNGLoad* floating = patterns.Floating();
    floating->setPosition(floating->getPositionX() + 14, floating->getPositionY());
    const float stampedX = floating->getPositionX();

    patterns.Stamp();
    EXPECT_EQ(patterns.Floating(), nullptr);
    EXPECT_FALSE(doc.Pattern().Floats());
    int painted = 0;
    for (int x = 0; x < Canvas::kColumns; ++x)
        for (int y = 0; y < Canvas::kRows; ++y) painted += !doc.GetCanvas().IsEmpty(x, y);
    EXPECT_GT(painted, 0);

    ASSERT_TRUE(doc.Undo());
    patterns.Sync();
    ASSERT_NE(patterns.Floating(), nullptr);
    EXPECT_FLOAT_EQ(patterns.Floating()->getPositionX(), stampedX);
    for (int x = 0; x < Canvas::kColumns; ++x)
        for (int y = 0; y < Canvas::kRows; ++y) ASSERT_TRUE(doc.GetCanvas().IsEmpty(x, y));
}

} // namespace
