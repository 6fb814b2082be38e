// A modal node swallows every touch over the whole window, whatever the
// window's shape and fit, second fingers included, while its own buttons
// still get their taps.
#include "DialogStage.h"

#include "dialogs/DisableTouchDown.h"
#include "engine/scene/ColorLayer.h"

#include <algorithm>

namespace dialogtest {
namespace {

struct WindowCase
{
    float width, height;
    te::ResolutionPolicy policy;
};

// Same shape as the design, larger, cropped sideways and lengthways, and
// letter-boxed both ways (touches in the bars fall outside the design area).
const WindowCase kWindows[] = {
    {720, 1280, te::ResolutionPolicy::NoBorder}, {1080, 1920, te::ResolutionPolicy::NoBorder},
    {1280, 720, te::ResolutionPolicy::NoBorder}, {600, 1600, te::ResolutionPolicy::NoBorder},
    {600, 1600, te::ResolutionPolicy::ShowAll},  {1600, 600, te::ResolutionPolicy::ShowAll},
    {300, 300, te::ResolutionPolicy::ExactFit},
};

// Points outside the dialog's buttons, as fractions of the window.
const te::Vec2 kSpots[] = {{0.001f, 0.001f}, {0.999f, 0.001f}, {0.001f, 0.999f},
                           {0.999f, 0.999f}, {0.5f, 0.02f},    {0.5f, 0.98f},
                           {0.02f, 0.5f},    {0.98f, 0.5f},    {0.5f, 0.35f}};

class ModalTouchTest : public DialogStage
{
protected:
    te::Vec2 at(const WindowCase& w, te::Vec2 spot) { return te::Vec2(w.width * spot.x, w.height * spot.y); }

    // Every spot with one finger, then each spot as a second finger while
    // the first stays down on the opposite spot, with moves and lifts.
    void touchEverywhere(const WindowCase& w)
    {
        for (te::Vec2 spot : kSpots) {
            tap(1, at(w, spot));
            frame();
            te::Vec2 other(1 - spot.x, 1 - spot.y);
            down(1, at(w, other));
            frame();
            down(2, at(w, spot));
            frame();
            move(1, at(w, {0.5f, 0.1f}));
            move(2, at(w, {0.4f, 0.9f}));
            frame();
            up(2, at(w, {0.4f, 0.9f}));
            up(1, at(w, {0.5f, 0.1f}));
            frame();
        }
    }
};

TEST_F(ModalTouchTest, NothingBelowHearsATouchAtAnyWindowSize)
{
    enum class Modal { PlainNode, Dark, Dim, WhitePage, NoBackdrop };
    for (const WindowCase& w : kWindows)
        for (Modal kind : {Modal::PlainNode, Modal::Dark, Modal::Dim, Modal::WhitePage, Modal::NoBackdrop}) {
            SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " policy " << int(w.policy)
                                            << " kind " << int(kind));
            window(w.width, w.height, w.policy);
            // Without the modal node the same touches reach both listeners below.
            below.clear();
            touchEverywhere(w);
            ASSERT_NE(std::count(below.begin(), below.end(), "tile:began0"), 0);
            ASSERT_NE(std::count(below.begin(), below.end(), "board:moved01"), 0) << "the tile claims alone";

            te::Node* modal = nullptr;
            if (kind == Modal::PlainNode) {
                modal = te::Node::create();
                DisableTouchDown(modal);
                parent->addChild(modal, kDialogZ);
            } else {
                DialogDef def;
                def.backdrop = kind == Modal::WhitePage    ? DialogDef::Backdrop::WhitePage
                               : kind == Modal::NoBackdrop ? DialogDef::Backdrop::None
                                                           : DialogDef::Backdrop::Dark;
                def.alpha = kind == Modal::Dim ? DialogDef::kDimAlpha : DialogDef::kDarkAlpha;
                modal = openDialog(def);
            }
            int clicks = 0;
            if (auto* dialog = dynamic_cast<DialogBase*>(modal))
                dialog->BindClick(button(dialog, "btn_ok"), [&] { ++clicks; });
            below.clear();
            touchEverywhere(w);
            EXPECT_EQ(below, std::vector<std::string>{});
            EXPECT_EQ(clicks, 0);
            modal->removeFromParent();
            frame();
        }
}

TEST_F(ModalTouchTest, TheBackdropCoversTheWholeWindow)
{
    const te::Color4B dark(0, 0, 0, 220), dim(0, 0, 0, 180), white(255, 255, 255, 255);
    struct Kind
    {
        DialogDef def;
        te::Color4B colour;
    } kinds[] = {{{DialogDef::Backdrop::Dark, DialogDef::kDarkAlpha}, dark},
                 {{DialogDef::Backdrop::Dark, DialogDef::kDimAlpha}, dim},
                 {{DialogDef::Backdrop::WhitePage}, white}};
    for (const WindowCase& w : kWindows)
        for (const Kind& k : kinds) {
            SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " policy " << int(w.policy));
            window(w.width, w.height, w.policy);
            DialogBase* dialog = openDialog(k.def);
            dialog->setPosition(te::Vec2(360, 640)); // placed at the centre, as a tip is
            frame();
            te::ColorLayer* layer = dialog->GetBackdrop();
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(te::Color4B(layer->getColor(), layer->getOpacity()), k.colour);
            const te::Size& s = layer->getContentSize();
            te::Director& director = te::Director::instance();
            te::Vec2 low = director.worldToWindow(layer->convertToWorldSpace(te::Vec2(0, 0)));
            te::Vec2 high = director.worldToWindow(layer->convertToWorldSpace(te::Vec2(s.width, s.height)));
            // Window points run downwards: the layer's bottom-left is the window's bottom-left.
            EXPECT_NEAR(low.x, 0, 0.01);
            EXPECT_NEAR(low.y, w.height, 0.01);
            EXPECT_NEAR(high.x, w.width, 0.01);
            EXPECT_NEAR(high.y, 0, 0.01);
            dialog->removeFromParent();
        }
    DialogBase* bare = openDialog({DialogDef::Backdrop::None});
    EXPECT_EQ(bare->GetBackdrop(), nullptr);
}

TEST_F(ModalTouchTest, ASecondFingerNeverReachesTheBoardWhileADialogIsUp)
{
    // The first finger went down on the board before the dialog opened, and stays.
    down(1, te::Vec2(100, 100));
    frame();
    ASSERT_EQ(below, (std::vector<std::string>{"tile:began0", "board:began0"}));

    openDialog({});
    below.clear();
    down(2, te::Vec2(600, 1000));
    frame();
    move(2, te::Vec2(500, 900));
    frame();
    up(2, te::Vec2(500, 900));
    frame();
    EXPECT_EQ(below, std::vector<std::string>{}) << "the second finger is the dialog's";
}

TEST_F(ModalTouchTest, TheDialogsOwnButtonsStillGetTheirTaps)
{
    DialogBase* dialog = openDialog({});
    int ok = 0, no = 0;
    dialog->BindClick(button(dialog, "btn_ok"), [&] { ++ok; });
    dialog->BindClick(button(dialog, "btn_no"), [&] { ++no; });
    frame();
    tap(1, over(button(dialog, "btn_ok")));
    frame();
    // With another finger held on the backdrop.
    down(1, te::Vec2(10, 10));
    frame();
    tap(2, over(button(dialog, "btn_no")));
    frame();
    up(1, te::Vec2(10, 10));
    tap(1, over(button(dialog, "btn_ok")));
    frame();
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(below, std::vector<std::string>{});
    EXPECT_FALSE(dialog->IsClosing());
}

} // namespace
} // namespace dialogtest
