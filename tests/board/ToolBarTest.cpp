// The tool bar and the touch filter on their own: which tools a picture has,
// the modes they leave, a touch on a tool, and which touches the board keeps.
#include "PartStage.h"

#include "board/BoardTouches.h"
#include "board/ToolBar.h"

#include "engine/input/Touch.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

struct ToolRig
{
    ToolRig()
    {
        EXPECT_TRUE(bar.Build(stage.scene, 720, 140, false, [this](BoardTool t) { used.push_back(t); }));
    }
    te::Vec2 WindowOf(BoardTool t) const
    {
        te::Node* b = bar.Button(t);
        return te::Director::instance().worldToWindow(b->getParent()->convertToWorldSpace(b->getPosition()));
    }
    PartStage stage;
    ToolBar bar;
    std::vector<BoardTool> used;
};

TEST(ToolBar, APictureShowsItsToolsAndATouchUsesOne)
{
    ToolRig r;
    const BoardTool all[] = {BoardTool::Paint, BoardTool::Tip, BoardTool::Zoom, BoardTool::Delete,
                             BoardTool::Clear};
    for (bool half : {false, true}) {
        r.bar.ShowToolsFor(half);
        for (BoardTool t : all) {
            const bool halfOnly = t == BoardTool::Delete || t == BoardTool::Clear;
            const bool wholeOnly = t == BoardTool::Paint || t == BoardTool::Zoom;
            EXPECT_EQ(r.bar.Shown(t), half ? !wholeOnly : !halfOnly) << int(t) << " half " << half;
        }
    }
    r.bar.ShowToolsFor(false);
    for (BoardTool t : {BoardTool::Paint, BoardTool::Tip, BoardTool::Zoom}) {
        r.stage.session.script().tap(r.WindowOf(t));
        r.stage.session.runScript();
    }
    EXPECT_EQ(r.used, (std::vector<BoardTool>{BoardTool::Paint, BoardTool::Tip, BoardTool::Zoom}));
}

TEST(ToolBar, ModesEndWhenAColourIsChosen)
{
    ToolRig r;
    r.bar.ShowToolsFor(true);
    te::Node* eraseMark = r.bar.Button(BoardTool::Delete)->getChildByName("onSelect");
    ASSERT_NE(eraseMark, nullptr);
    r.bar.EnterErase();
    EXPECT_TRUE(r.bar.Erase());
    EXPECT_TRUE(eraseMark->isVisible());
    r.bar.LeaveModes();
    EXPECT_FALSE(r.bar.Erase());
    EXPECT_FALSE(eraseMark->isVisible());
    r.bar.EnterBucket();
    EXPECT_TRUE(r.bar.Bucket());
    r.bar.LeaveModes();
    EXPECT_FALSE(r.bar.Bucket());
}

TEST(ToolBar, CoversItsOwnBandWhileItShows)
{
    ToolRig r;
    const float mid = r.bar.Node()->getPositionY();
    EXPECT_GT(mid, 140);
    EXPECT_TRUE(r.bar.Covers(mid));
    EXPECT_FALSE(r.bar.Covers(mid + 200));
    r.bar.Node()->setVisible(false);
    EXPECT_FALSE(r.bar.Covers(mid));
}

TEST(BoardTouches, ATouchThatStartsOnAControlIsNeverTheBoards)
{
    PartStage stage; // view points are worked out by the director
    BoardTouches filter([](const te::Vec2& world) { return world.y < 200; });
    auto touch = [](int id, float x, float y) {
        te::RefPtr<te::Touch> t = te::RefPtr<te::Touch>::adopt(new te::Touch());
        t->setTouchInfo(id, te::Vec2(x, y));
        return t;
    };
    using P = BoardTouches::Phase;
    const te::RefPtr<te::Touch> onPalette = touch(0, 100, 100), onBoard = touch(1, 300, 700);
    const std::vector<GestureTouch> began = filter.Take({onPalette.get(), onBoard.get()}, P::Began);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].id, 1);
    const te::Vec2 view = onBoard->getLocationInView();
    EXPECT_FLOAT_EQ(began[0].view.x, view.x);
    EXPECT_FLOAT_EQ(began[0].view.y, view.y);

    // The palette's touch moves onto the board: still not the board's.
    onPalette->setTouchInfo(0, te::Vec2(300, 600));
    EXPECT_EQ(filter.Take({onPalette.get(), onBoard.get()}, P::Moved).size(), 1u);
    EXPECT_EQ(filter.Take({onPalette.get(), onBoard.get()}, P::Ended).size(), 1u);
    // Once ended, the board's touch is gone too.
    EXPECT_TRUE(filter.Take({onBoard.get()}, P::Moved).empty());
    // An id starts afresh with its next touch.
    EXPECT_EQ(filter.Take({touch(0, 300, 600).get()}, P::Began).size(), 1u);
}

} // namespace
