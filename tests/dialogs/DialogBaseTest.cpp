// The back key goes to the topmost dialog, which closes, keeps it or passes
// it on; a dialog closes once, however many taps and keys arrive.
#include "DialogStage.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace dialogtest {
namespace {

using Key = DialogDef::BackKey;

class DialogBaseTest : public DialogStage
{
};

TEST_F(DialogBaseTest, OnlyTheTopmostDialogAnswersTheBackKey)
{
    struct Case
    {
        Key lower, upper;
        bool lowerCloses, upperCloses, gameHears;
    } cases[] = {
        {Key::Close, Key::Close, false, true, false}, {Key::Close, Key::Nothing, false, false, false},
        {Key::Close, Key::Pass, true, false, false},  {Key::Nothing, Key::Pass, false, false, false},
        {Key::Pass, Key::Pass, false, false, true},   {Key::Pass, Key::Close, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lower " << int(c.lower) << " upper " << int(c.upper));
        gameBackKeys = 0;
        te::RefPtr<CountingDialog> lower =
            openDialog({DialogDef::Backdrop::Dark, DialogDef::kDarkAlpha, c.lower});
        te::RefPtr<CountingDialog> upper =
            openDialog({DialogDef::Backdrop::Dark, DialogDef::kDimAlpha, c.upper});
        backKey();
        frame();
        EXPECT_EQ(lower->IsClosing(), c.lowerCloses);
        EXPECT_EQ(upper->IsClosing(), c.upperCloses);
        // The remove-self action steps in the next frame.
        frame();
        EXPECT_EQ(lower->getParent() == nullptr, c.lowerCloses);
        EXPECT_EQ(upper->getParent() == nullptr, c.upperCloses);
        EXPECT_EQ(gameBackKeys, c.gameHears ? 1 : 0);
        for (CountingDialog* d : {lower.get(), upper.get()}) d->removeFromParent();
    }
}

TEST_F(DialogBaseTest, AClosingDialogLetsTheKeyPassAndTheBehaviourCanChange)
{
    te::RefPtr<CountingDialog> lower = openDialog({});
    te::RefPtr<CountingDialog> upper =
        openDialog({DialogDef::Backdrop::Dark, DialogDef::kDarkAlpha, Key::Nothing});
    backKey();
    frame();
    EXPECT_FALSE(upper->IsClosing());
    upper->SetBackKey(Key::Close); // the tutorial shows its close button
    // Two presses in one frame: the first closes the top, the second reaches the one underneath.
    backKey();
    backKey();
    frame();
    EXPECT_EQ(upper->leaves, 1);
    EXPECT_EQ(lower->leaves, 1);
    EXPECT_EQ(gameBackKeys, 0);
    // Both still in the scene until their removal steps, and both let the key pass.
    backKey();
    frame();
    EXPECT_EQ(gameBackKeys, 1);
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_EQ(lower->getParent(), nullptr);
}

TEST_F(DialogBaseTest, ADoubleTapOnTheCloseButtonRunsItsActionOnce)
{
    te::RefPtr<CountingDialog> dialog = openDialog({});
    int closes = 0;
    dialog->BindClose(button(dialog.get(), "btn_ok"), [&] {
        ++closes;
        EXPECT_TRUE(dialog->IsClosing());
    });
    frame();
    te::Vec2 ok = over(button(dialog.get(), "btn_ok"));
    // The second tap in the same frame and a third in the next, before the
    // dialog's removal steps: both land on a closing dialog.
    tap(1, ok);
    tap(1, ok);
    frame();
    EXPECT_EQ(dialog->getParent(), parent);
    tap(1, ok);
    frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(below, std::vector<std::string>{}) << "the second tap is swallowed, not passed down";
    EXPECT_EQ(dialog->leaves, 1);
    EXPECT_EQ(dialog->exits, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->Close(); // a late call changes nothing
    EXPECT_EQ(dialog->leaves, 1);
}

TEST_F(DialogBaseTest, AfterTheFirstClosingActionNoOtherButtonOrKeyActs)
{
    struct Case
    {
        const char* name;
        // Runs the first closing action and whatever follows in the same frame.
        void (*act)(DialogBaseTest& t, te::Node* dialog);
        int actions, gameKeys; // button actions run, back presses the game heard
    } cases[] = {
        {"two fingers lifted on two buttons",
         [](DialogBaseTest& t, te::Node* d) {
             t.down(1, over(button(d, "btn_ok")));
             t.down(2, over(button(d, "btn_no")));
             t.frame();
             t.up(1, over(button(d, "btn_ok")));
             t.up(2, over(button(d, "btn_no")));
         },
         1, 0},
        {"the back key, then a tap",
         [](DialogBaseTest& t, te::Node* d) {
             t.backKey();
             t.tap(1, over(button(d, "btn_no")));
         },
         0, 0},
        {"a tap, then the back key",
         [](DialogBaseTest& t, te::Node* d) {
             t.tap(1, over(button(d, "btn_no")));
             t.backKey(); // a closing dialog lets the key go on
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        below.clear();
        gameBackKeys = 0;
        te::RefPtr<CountingDialog> dialog = openDialog({});
        int ran = 0;
        dialog->BindClose(button(dialog.get(), "btn_ok"), [&] { ++ran; });
        dialog->BindClose(button(dialog.get(), "btn_no"), [&] { ++ran; });
        frame();
        c.act(*this, dialog.get());
        frame();
        frame();
        EXPECT_EQ(ran, c.actions);
        EXPECT_EQ(gameBackKeys, c.gameKeys);
        EXPECT_EQ(dialog->leaves, 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(below, std::vector<std::string>{});
    }
}

// A dialog with a touch listener of its own (the rating prompt's stars) and
// a button bound without the base (as a layout's handler might be).
TEST_F(DialogBaseTest, ItsOwnListenersHearFirstAndNothingOnceItCloses)
{
    te::RefPtr<CountingDialog> dialog = openDialog({});
    int own = 0, raw = 0;
    auto* listener = te::TouchListenerOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](te::Touch*, te::Event*) {
        ++own;
        return false; // not a star: left to the backdrop
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, dialog.get());
    button(dialog.get(), "btn_no")->addClickEventListener([&](te::Ref*) { ++raw; });
    frame();
    tap(1, te::Vec2(30, 30));
    tap(1, over(button(dialog.get(), "btn_no")));
    frame();
    EXPECT_EQ(own, 1) << "the button above the dialog node took its tap first";
    EXPECT_EQ(raw, 1);

    dialog->Close();
    tap(1, te::Vec2(30, 30));
    tap(1, over(button(dialog.get(), "btn_no")));
    frame();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(raw, 1);
    EXPECT_EQ(below, std::vector<std::string>{});
}

} // namespace
} // namespace dialogtest
