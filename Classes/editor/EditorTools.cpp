#include "editor/EditorTools.h"

#include "editor/logic/Palette.h"

#include "content/GameConfig.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <string>

namespace {
// The bar's height above the window's foot while it shows (folded: 0).
constexpr float kBarShownY = 180;
} // namespace

void EditorTools::BuildBar(te::Node* parent, te::Vec2 window, const EditorBind& bind,
                           std::function<void(int)> onColour)
{
    window_ = window;
    bar_ = te::Node::create();
    bar_->setName("toolbar");
    bar_->setPosition(0, kBarShownY);
    parent->addChild(bar_, kEditorControlsZ);

    bar_->addChild(te::ColorLayer::create(te::Color4B(225, 240, 253, 255), window.x, 120), 0);
    bar_->getChildren().back()->setPosition(0, 40);
    te::ui::ScrollView* strip = te::ui::ScrollView::create();
    strip->setName("palette");
    strip->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(te::Size(window.x, 120));
    strip->setPosition(te::Vec2(0, 40));
    strip->setBounceEnabled(false);
    strip->setScrollBarEnabled(false);
    strip->setInnerContainerSize(te::Size(3200, 50));
    bar_->addChild(strip, 1);
    for (int i = 0; i < kPaletteSize; ++i) {
        te::ui::ImageView* button = te::ui::ImageView::create("res/color_point.png");
        if (!button) continue;
        const Rgb c = PaletteColor(i);
        if (button->getVirtualRenderer()) button->getVirtualRenderer()->setColor(te::Color3B(c.r, c.g, c.b));
        button->setPosition(te::Vec2(100.0f * float(i) + 50, 60));
        button->setScale(0.7f);
        button->setTouchEnabled(true);
        button->setName("color" + std::to_string(i + 1));
        bind(button, [onColour, i] { onColour(i); });
        strip->addChild(button);
        colours_.push_back(button);
    }
}

void EditorTools::BuildButtons(const EditorBind& bind, std::function<void()> onFill,
                               std::function<void()> onEraser, std::function<void()> onToggle)
{
    te::Label* hint = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(812), "", 32);
    if (hint) {
        hint->setTextColor(te::Color4B(0, 0, 0, 255));
        hint->setPosition(window_.x / 2 - hint->getContentSize().width / 2 + 10, 20);
        bar_->addChild(hint, 1, "hint");
    }
    toggle_ = AddEditorButton(bar_, "draw/ui_make_down.png", "toggle", te::Vec2(window_.x / 2 + 50, 20), bind,
                              std::move(onToggle));
    te::ui::Button* fill = AddEditorButton(bar_, "draw/ui_make_paint.png", "fill",
                                           te::Vec2(window_.x - 50, 350), bind, std::move(onFill));
    te::ui::Button* eraser = AddEditorButton(bar_, "draw/ui_make_abrase.png", "eraser",
                                             te::Vec2(window_.x - 50, 250), bind, std::move(onEraser));
    auto marker = [](te::ui::Button* on) -> te::Sprite* {
        te::Sprite* s = te::Sprite::create("draw/ui_make_select.png");
        if (!s || !on) return s;
        s->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
        s->setVisible(false);
        on->addChild(s, 1, "marker");
        return s;
    };
    fillMark_ = marker(fill);
    eraseMark_ = marker(eraser);
}

void EditorTools::BuildHistory(te::Node* parent, float midX, float y, const EditorBind& bind,
                               std::function<void()> onUndo, std::function<void()> onRedo)
{
    undo_ = AddEditorButton(parent, "draw/ui_make_last.png", "undo", te::Vec2(midX - 100, y), bind,
                            std::move(onUndo));
    redo_ = AddEditorButton(parent, "draw/ui_make_next.png", "redo", te::Vec2(midX + 100, y), bind,
                            std::move(onRedo));
}

void EditorTools::Select(int index)
{
    if (selected_ >= 0 && selected_ < int(colours_.size()))
        colours_[selected_]->loadTexture("res/color_point.png");
    selected_ = index >= 0 && index < int(colours_.size()) ? index : -1;
    if (selected_ < 0) return;
    colours_[selected_]->loadTexture("res/color_point_sel.png");
    if (erase_) {
        erase_ = false;
        if (eraseMark_) eraseMark_->setVisible(false);
    }
}

void EditorTools::ToggleFill()
{
    if (selected_ < 0) Select(0);
    fill_ = !fill_;
    if (fillMark_) fillMark_->setVisible(fill_);
    if (fill_) {
        erase_ = false;
        if (eraseMark_) eraseMark_->setVisible(false);
    }
}

void EditorTools::ToggleEraser()
{
    erase_ = !erase_;
    if (eraseMark_) eraseMark_->setVisible(erase_);
    if (erase_) {
        fill_ = false;
        if (fillMark_) fillMark_->setVisible(false);
        Select(-1);
    }
}

void EditorTools::ToggleBar()
{
    barShown_ = !barShown_;
    bar_->stopAllActions();
    if (toggle_) toggle_->setScaleY(barShown_ ? 1.0f : -1.0f);
    bar_->runAction(te::MoveTo::create(0.1f, te::Vec2(0, barShown_ ? kBarShownY : 0.0f)));
}

void EditorTools::ShowHistory(bool canUndo, bool canRedo)
{
    if (undo_) undo_->setVisible(canUndo);
    if (redo_) redo_->setVisible(canRedo);
}
