// Creation, the layout of the screen, the listeners and the back key.
#include "editor/CMake_PNG.h"

#include "editor/CDrawPNGLoad.h"
#include "editor/CanvasView.h"
#include "editor/logic/Palette.h"

#include "content/GameConfig.h"
#include "dialogs/DisableTouchDown.h"
#include "dialogs/ScreenHost.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace {
// Above the canvas and its pattern; the preview above everything of the editor.
constexpr int kCanvasZ = 1, kControlsZ = 5, kStampOkZ = 12, kPreviewZ = 30;
} // namespace

CMake_PNG* CMake_PNG::create(ScreenHost* host, int columns, int rows)
{
    // The rules are built for the 100 × 100 canvas the game asks for.
    if (columns != Canvas::kColumns || rows != Canvas::kRows) return nullptr;
    return te::createAutoreleased<CMake_PNG>(host);
}

CMake_PNG::CMake_PNG() = default;
CMake_PNG::~CMake_PNG() = default;

bool CMake_PNG::init(ScreenHost* host)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::None;
    // The editor answers the key itself (see InstallListeners).
    def.backKey = DialogDef::BackKey::Nothing;
    if (!DialogBase::init(def)) return false;
    setName("make_png");
    host_ = host;
    const te::Size size = te::Director::instance().getWinSize();
    win_ = te::Vec2(size.width, size.height);
    cellSize = int(win_.x / 100);
    canvasHomeY = int(win_.y - 200 - float(cellSize) * 50);
    doc_ = std::make_unique<EditorDocument>();
    CanvasSurface& surface = *this;
    gestures_ =
        std::make_unique<EditorGestures>(surface, GestureFrame{win_.x, win_.y, float(canvasHomeY), cellSize});

    addChild(te::ColorLayer::create(te::Color4B(230, 230, 230, 255), win_.x, win_.y), -2);
    InstallListeners();

    canvasNode = te::Node::create();
    canvasNode->setName("canvas");
    canvasNode->setPosition(win_.x / 2, float(canvasHomeY));
    addChild(canvasNode, kCanvasZ);
    te::Texture* box = te::TextureCache::instance().addImage("draw/ui_make_box.png");
    canvasView_ = CanvasView::create(&doc_->GetCanvas(), box, float(cellSize));
    if (!canvasView_) return false;
    canvasNode->addChild(canvasView_, 0);
    BuildGrid();

    BuildTopRow();
    BuildToolbar();
    stampOkButton =
        AddButton(this, "draw/ui_make_ok.png", "stamp", te::Vec2(win_.x - 50, 450), &CMake_PNG::OnBtnStamp);
    if (stampOkButton) {
        stampOkButton->setLocalZOrder(kStampOkZ);
        // Outside the pattern's top-right corner: centred on it, the button
        // would cover the middle of a small pattern, where a finger drags it.
        stampOkButton->setAnchorPoint(te::Vec2(0, 0));
        stampOkButton->setVisible(false);
    }
    BuildPreview();
    refreshBtnState();
    scheduleUpdate();
    return true;
}

te::ui::Button* CMake_PNG::AddButton(te::Node* parent, const std::string& image, const std::string& name,
                                     te::Vec2 at, void (CMake_PNG::*handler)())
{
    te::ui::Button* button = te::ui::Button::create(image);
    if (!button) return nullptr;
    button->setName(name);
    button->setPosition(at);
    parent->addChild(button, kControlsZ);
    BindClick(button, [this, handler] { (this->*handler)(); });
    return button;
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

void CMake_PNG::BuildGrid()
{
    gridLines = te::DrawNode::create(3);
    const float c = float(cellSize), half = 50 * c;
    const te::Color4F grey(0.7f, 0.7f, 0.7f, 0.7f);
    for (int j = 0; j <= 100; ++j) {
        const float at = float(j) * c - half;
        gridLines->drawLine(te::Vec2(at, -half), te::Vec2(at, half), grey);
        gridLines->drawLine(te::Vec2(-half, at), te::Vec2(half, at), grey);
    }
    gridLines->setVisible(false);
    canvasNode->addChild(gridLines, 10, "grid");
}

void CMake_PNG::BuildTopRow()
{
    const float y = win_.y - 135;
    AddButton(this, "res/ui2_btn_back.png", "back", te::Vec2(100, y), &CMake_PNG::OnBtnBack);
    undoButton = AddButton(this, "draw/ui_make_last.png", "undo", te::Vec2(win_.x / 2 - 100, y),
                           &CMake_PNG::OnBtnUndo);
    redoButton = AddButton(this, "draw/ui_make_next.png", "redo", te::Vec2(win_.x / 2 + 100, y),
                           &CMake_PNG::OnBtnRedo);
    AddButton(this, "draw/ui_make_watch.png", "watch", te::Vec2(win_.x - 100, y), &CMake_PNG::OnBtnWatch);
}

void CMake_PNG::BuildToolbar()
{
    toolbarNode = te::Node::create();
    toolbarNode->setName("toolbar");
    toolbarNode->setPosition(0, 180);
    addChild(toolbarNode, kControlsZ);
    BuildPalette(toolbarNode);
    BuildPatterns(toolbarNode);

    te::Label* hint = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(812), "", 32);
    if (hint) {
        hint->setTextColor(te::Color4B(0, 0, 0, 255));
        hint->setPosition(win_.x / 2 - hint->getContentSize().width / 2 + 10, 20);
        toolbarNode->addChild(hint, 1, "hint");
    }
    toggleButton_ = AddButton(toolbarNode, "draw/ui_make_down.png", "toggle", te::Vec2(win_.x / 2 + 50, 20),
                              &CMake_PNG::OnBtnToggle);
    te::ui::Button* fill = AddButton(toolbarNode, "draw/ui_make_paint.png", "fill",
                                     te::Vec2(win_.x - 50, 350), &CMake_PNG::OnBtnFill);
    te::ui::Button* eraser = AddButton(toolbarNode, "draw/ui_make_abrase.png", "eraser",
                                       te::Vec2(win_.x - 50, 250), &CMake_PNG::OnBtnEraser);
    auto marker = [](te::ui::Button* on) -> te::Sprite* {
        te::Sprite* s = te::Sprite::create("draw/ui_make_select.png");
        if (!s || !on) return s;
        s->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
        s->setVisible(false);
        on->addChild(s, 1, "marker");
        return s;
    };
    fillMarker = marker(fill);
    eraseMarker = marker(eraser);
}

void CMake_PNG::BuildPalette(te::Node* parent)
{
    parent->addChild(te::ColorLayer::create(te::Color4B(225, 240, 253, 255), win_.x, 120), 0);
    parent->getChildren().back()->setPosition(0, 40);
    te::ui::ScrollView* strip = te::ui::ScrollView::create();
    strip->setName("palette");
    strip->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(te::Size(win_.x, 120));
    strip->setPosition(te::Vec2(0, 40));
    strip->setBounceEnabled(false);
    strip->setScrollBarEnabled(false);
    strip->setInnerContainerSize(te::Size(3200, 50));
    parent->addChild(strip, 1);
    for (int i = 0; i < kPaletteSize; ++i) {
        te::ui::ImageView* button = te::ui::ImageView::create("res/color_point.png");
        if (!button) continue;
        const Rgb c = PaletteColor(i);
        if (button->getVirtualRenderer()) button->getVirtualRenderer()->setColor(te::Color3B(c.r, c.g, c.b));
        button->setPosition(te::Vec2(100.0f * float(i) + 50, 60));
        button->setScale(0.7f);
        button->setTouchEnabled(true);
        button->setName("color" + std::to_string(i + 1));
        BindClick(button, [this, i] { SelectColor(i); });
        strip->addChild(button);
        colorButtons_.push_back(button);
    }
}

void CMake_PNG::BuildPatterns(te::Node* parent)
{
    te::ColorLayer* white = te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win_.x, 220);
    white->setPosition(0, -180);
    parent->addChild(white, 0);
    te::ui::ScrollView* strip = te::ui::ScrollView::create();
    strip->setName("patterns");
    strip->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(te::Size(win_.x, 220));
    strip->setPosition(te::Vec2(0, -180));
    strip->setBounceEnabled(false);
    strip->setScrollBarEnabled(false);
    strip->setInnerContainerSize(te::Size(2070, 180));
    parent->addChild(strip, 1);
    for (int k = 0; k < 45; ++k) {
        const std::string file = "draw/" + std::to_string(k + 1) + ".png";
        patternFiles_.push_back(file);
        te::ui::ImageView* button = te::ui::ImageView::create(file);
        if (!button) continue;
        if (te::Texture* t = te::TextureCache::instance().addImage(file)) t->setAliasTexParameters();
        // 65 points high, as the strip's rows want; the widest patterns are
        // narrowed to their 90-point slot so that neighbours do not overlap.
        const te::Size size = button->getContentSize();
        float scale = size.height > 0 ? 65 / size.height : 1;
        if (size.width * scale > 84) scale = 84 / size.width;
        button->setScale(scale);
        button->setPosition(te::Vec2(float(k / 2) * 90 + 45, 135 - float(k % 2) * 90));
        button->setTouchEnabled(true);
        // Script paths split at "/", so the file name stays in patternFiles_.
        button->setName("pattern" + std::to_string(k + 1));
        BindClick(button, [this, k] { OnPatternButton(k + 1); });
        strip->addChild(button);
    }
}

void CMake_PNG::BuildPreview()
{
    previewLayer = te::Node::create();
    previewLayer->setName("preview");
    addChild(previewLayer, kPreviewZ);
    previewLayer->addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win_.x, win_.y), -1);
    // Modal while shown: nothing of the editor under it hears a touch.
    DisableTouchDown(previewLayer);
    AddButton(previewLayer, "res/ui2_btn_back.png", "back", te::Vec2(100, win_.y - 150),
              &CMake_PNG::OnPreviewBack);
    te::ui::Button* ok = AddButton(previewLayer, "res/ui_ok1.png", "ok", te::Vec2(win_.x - 100, win_.y - 150),
                                   &CMake_PNG::OnPreviewOk);
    if (ok) ok->setScale(1.25f);
    te::ui::Button* colourIt = AddButton(previewLayer, "draw/ui_make_colour.png", "colour_it",
                                         te::Vec2(win_.x / 2, 150), &CMake_PNG::OnPreviewColourIt);
    if (colourIt) {
        te::Label* label = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(817), "", 32);
        if (label) {
            label->setTextColor(te::Color4B(88, 42, 6, 255));
            label->setPosition(colourIt->getContentSize().width / 2, -24);
            colourIt->addChild(label, 1, "label");
        }
    }
    previewLayer->setVisible(false);
}

void CMake_PNG::OnBackKey()
{
    if (GetConfirm()) {
        CloseConfirm();
    } else if (previewLayer->isVisible()) {
        OnPreviewBack();
    } else {
        OnBtnBack();
    }
}
