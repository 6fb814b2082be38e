// Creation, the layout of the screen, the listeners and the back key.
#include "editor/CMake_PNG.h"

#include "editor/logic/Palette.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace {
// Above the canvas and its pattern; the preview above everything of the editor.
constexpr int kCanvasZ = 1, kStampOkZ = 12, kPreviewZ = 30;
} // namespace

CMake_PNG* CMake_PNG::create(ScreenNavigator* navigator, WorksOperations* works, int columns, int rows)
{
    // The rules are built for the 100 × 100 canvas the game asks for.
    if (columns != Canvas::kColumns || rows != Canvas::kRows) return nullptr;
    return te::createAutoreleased<CMake_PNG>(navigator, works);
}

CMake_PNG::CMake_PNG() = default;
CMake_PNG::~CMake_PNG() = default;

bool CMake_PNG::init(ScreenNavigator* navigator, WorksOperations* works)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::None;
    // The editor answers the key itself (see InstallListeners).
    def.backKey = DialogDef::BackKey::Nothing;
    if (!DialogBase::init(def)) return false;
    setName("make_png");
    navigator_ = navigator;
    works_ = works;
    const te::Size size = te::Director::instance().getWinSize();
    win_ = te::Vec2(size.width, size.height);
    doc_ = std::make_unique<EditorDocument>();
    pane_ = std::make_unique<CanvasPane>(win_);
    patterns_ = std::make_unique<PatternStamp>(*pane_, *doc_, win_);
    CanvasSurface& surface = *this;
    gestures_ = std::make_unique<EditorGestures>(
        surface, GestureFrame{win_.x, win_.y, pane_->HomeY(), pane_->CellSize()});

    addChild(te::ColorLayer::create(te::Color4B(230, 230, 230, 255), win_.x, win_.y), -2);
    InstallListeners();
    if (!pane_->Build(this, kCanvasZ, &doc_->GetCanvas())) return false;

    const EditorBind bind = Binder();
    BuildTopRow();
    tools_.BuildBar(this, win_, bind, [this](int i) { SelectColor(i); });
    patterns_->BuildStrip(tools_.Bar(), bind, [this](int n) { OnPatternButton(n); });
    tools_.BuildButtons(
        bind, [this] { OnBtnFill(); }, [this] { OnBtnEraser(); }, [this] { tools_.ToggleBar(); });
    // A first stroke paints: the pen starts with the palette's first colour.
    tools_.Select(0);
    patterns_->BuildOkButton(this, kStampOkZ, bind, [this] { OnBtnStamp(); });
    preview_.Build(this, kPreviewZ, win_, bind,
                   {[this] { preview_.Hide(); }, [this] { OnPreviewOk(); }, [this] { OnPreviewColourIt(); }});
    refreshBtnState();
    scheduleUpdate();
    return true;
}

EditorBind CMake_PNG::Binder()
{
    return [this](te::ui::Widget* widget, std::function<void()> action) {
        BindClick(widget, std::move(action));
    };
}

void CMake_PNG::InstallListeners()
{
    // The canvas's gestures hear every touch that no button, strip, pattern or
    // the preview claimed: the pad is drawn first, so it is asked last.
    te::Node* pad = te::Node::create();
    pad->setName("pad");
    addChild(pad, -1);
    te::EventDispatcher* dispatcher = &te::EventDispatcher::instance();
    auto* touches = te::TouchListenerOneByOne::create();
    touches->setSwallowTouches(true);
    auto gesture = [](te::Touch* t) {
        const te::Vec2 l = t->getLocation(), p = t->getPreviousLocation(), s = t->getStartLocation();
        return GestureTouch{t->getId(), {l.x, l.y}, {p.x, p.y}, {s.x, s.y}};
    };
    touches->onTouchBegan = [this, gesture](te::Touch* t, te::Event*) {
        if (IsClosing()) return false;
        gestures_->Began(gesture(t));
        return true;
    };
    touches->onTouchMoved = [this, gesture](te::Touch* t, te::Event*) { gestures_->Moved(gesture(t)); };
    touches->onTouchEnded = [this, gesture](te::Touch* t, te::Event*) { gestures_->Ended(gesture(t)); };
    touches->onTouchCancelled = [this, gesture](te::Touch* t, te::Event*) {
        gestures_->Cancelled(gesture(t));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, pad);

    // The key: on a child drawn after the dialog node (the pad is drawn before
    // it), so the editor decides before the dialog base's own listener.
    te::Node* keyNode = te::Node::create();
    keyNode->setName("keys");
    addChild(keyNode, 0);
    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (code != te::KeyCode::Back || IsClosing()) return;
        event->stopPropagation();
        OnBackKey();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, keyNode);
}

void CMake_PNG::BuildTopRow()
{
    const float y = win_.y - 135;
    const EditorBind bind = Binder();
    AddEditorButton(this, "res/ui2_btn_back.png", "back", te::Vec2(100, y), bind, [this] { OnBtnBack(); });
    tools_.BuildHistory(
        this, win_.x / 2, y, bind, [this] { OnBtnUndo(); }, [this] { OnBtnRedo(); });
    AddEditorButton(this, "draw/ui_make_watch.png", "watch", te::Vec2(win_.x - 100, y), bind,
                    [this] { OnBtnWatch(); });
}

void CMake_PNG::OnBackKey()
{
    if (GetConfirm()) {
        CloseConfirm();
    } else if (preview_.Shown()) {
        preview_.Hide();
    } else {
        OnBtnBack();
    }
}
