#include "board/PaletteBar.h"

#include "board/logic/NumberColour.h"
#include "content/Preferences.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <string>

namespace {

constexpr float kButtonPitch = 126;
constexpr float kButtonScale = 0.95f;

} // namespace

void PaletteBar::Build(te::Node* parent, const BoardModel& model, float width, bool numbered, bool centred,
                       std::function<void(te::ui::Widget*)> onTouch)
{
    model_ = &model;
    te::Node* bar = te::Node::create();
    parent->addChild(bar);
    background_ = te::ColorLayer::create(te::Color4B(236, 249, 255, 255), width, kHeight);
    bar->addChild(background_);
    const int n = model.colorCount();
    if (n == 0) return;

    strip_ = te::ui::ScrollView::create();
    strip_->setName("palette");
    strip_->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    strip_->setContentSize(te::Size(width, kHeight));
    strip_->setBounceEnabled(false);
    strip_->setScrollBarEnabled(false);
    strip_->setPosition(te::Vec2(0, 0));
    parent->addChild(strip_);
    const float inner = float(n) * kButtonPitch;
    strip_->setInnerContainerSize(te::Size(inner, kHeight));
    const float first = (centred && inner < width ? (width - inner) / 2 : 0) + kButtonPitch / 2;
    ring_ = te::Sprite::create("res/color_point_sel.png");
    if (!ring_) ring_ = te::Sprite::create();
    ring_->setVisible(false);
    // Beneath the buttons: the ring shows around the selected one without covering its number.
    strip_->addChild(ring_, -1);

    buttons_.reserve(size_t(n));
    // The number colour is chosen once per colour here; the flash copies it from the label.
    const bool clearNumbers = Preferences::GetInstance()->ClearNumbers();
    for (int k = 1; k <= n; ++k) {
        te::ui::ImageView* button = te::ui::ImageView::create("res/color_point.png");
        const BoardColor c = model.ColorOf(k);
        // Only the disc is tinted: the widget cascades its colour, which would dye the number too.
        if (button->getVirtualRenderer()) button->getVirtualRenderer()->setColor(te::Color3B(c.r, c.g, c.b));
        button->setPosition(te::Vec2(first + float(k - 1) * kButtonPitch, 70));
        button->setScale(kButtonScale);
        button->setTouchEnabled(true);
        button->setTag(k - 1);
        button->setName("color" + std::to_string(k));
        if (numbered) {
            te::Label* num = te::Label::createWithSystemFont(std::to_string(k), "", 46);
            num->setPosition(te::Vec2(52, 52));
            num->setName("num");
            const BoardColor ink = NumberColourFor(c, clearNumbers);
            num->setTextColor(te::Color4B(ink.r, ink.g, ink.b, 255));
            button->addChild(num);
        }
        button->addClickEventListener([onTouch, button](te::Ref*) { onTouch(button); });
        strip_->addChild(button);
        buttons_.push_back(button);
    }
}

te::ui::Widget* PaletteBar::Button(int colorNum) const
{
    if (colorNum < 1 || colorNum > int(buttons_.size())) return nullptr;
    return buttons_[size_t(colorNum - 1)];
}

void PaletteBar::Clear()
{
    if (ring_) ring_->setVisible(false);
    if (selectedButton_) selectedButton_->setScale(kButtonScale);
    selected_ = -1;
}

bool PaletteBar::Select(te::ui::Widget* button)
{
    const int k = button->getTag() + 1;
    if (selected_ == k) return false;
    if (selectedButton_) selectedButton_->setScale(kButtonScale);
    button->setScale(1.0f);
    selectedButton_ = button;
    selected_ = k;
    if (ring_) {
        ring_->setVisible(true);
        ring_->setPosition(button->getPosition());
        const BoardColor c = model_->ColorOf(k);
        ring_->setColor(te::Color3B(c.r, c.g, c.b));
    }
    ScrollIntoView(button);
    return true;
}

void PaletteBar::ScrollIntoView(const te::ui::Widget* button)
{
    if (!strip_) return;
    strip_->stopAutoScroll();
    const float view = strip_->getContentSize().width;
    const float inner = strip_->getInnerContainerSize().width;
    // A strip no wider than the view has nowhere to scroll (and the
    // percentage would divide by zero or a negative width).
    if (inner <= view) return;
    float p = (button->getPositionX() - view * 0.5f) / (inner - view) * 100;
    if (p <= 0) p = 0;
    if (p > 100) p = 100;
    strip_->scrollToPercentHorizontal(p, 0.18f, true);
}

bool PaletteBar::ShowCompletedMark(int k)
{
    const bool finished = model_->GetColorRemain(k) < 1;
    te::ui::Widget* button = Button(k);
    if (!button) return finished;
    te::Node* mark = button->getChildByName("ok");
    if (mark) {
        mark->setVisible(finished);
    } else if (finished) {
        // Made at the first need: most colours are never finished in a visit.
        if (te::Sprite* ok = te::Sprite::create("res/color_completed_tag.png")) {
            ok->setAnchorPoint(te::Vec2(1, 0));
            ok->setPosition(te::Vec2(100, 0));
            ok->setName("ok");
            button->addChild(ok);
        }
    }
    return finished;
}

void PaletteBar::ShowAllCompletedMarks()
{
    for (int k = 1; k <= model_->colorCount(); ++k) ShowCompletedMark(k);
}

int PaletteBar::FirstUnfinished() const
{
    for (int k = 1; k <= model_->colorCount(); ++k)
        if (model_->GetColorRemain(k) > 0) return k;
    return 1;
}

int PaletteBar::NextUnfinishedAfter(int k) const
{
    const int n = model_->colorCount();
    for (int c = k + 1; c <= n; ++c)
        if (model_->GetColorRemain(c) > 0) return c;
    for (int c = 1; c < k; ++c)
        if (model_->GetColorRemain(c) > 0) return c;
    return 0;
}

int PaletteBar::UnfinishedNeighbour(int step) const
{
    const int n = model_->colorCount();
    if (n < 1) return 0;
    const int from = selected_ >= 1 && selected_ <= n ? selected_ : (step > 0 ? 0 : n + 1);
    for (int i = 1; i <= n; ++i) {
        const int k = ((from - 1 + step * i) % n + n) % n + 1;
        if (model_->GetColorRemain(k) > 0) return k;
    }
    return 0;
}

void PaletteBar::PlayNextColourFlash(te::Node* parent, te::ui::Widget* button, te::Vec2 winSize) const
{
    if (!button) return;
    te::Node* flash = te::Node::create();
    flash->setCascadeOpacityEnabled(true);
    flash->setPosition(te::Vec2(winSize.x * 0.5f, winSize.y * 0.5f - 100));
    flash->setOpacity(0);
    parent->addChild(flash);
    if (te::Sprite* ring = te::Sprite::create("res/color_point_sel.png")) {
        const BoardColor c = model_->ColorOf(button->getTag() + 1);
        ring->setColor(te::Color3B(c.r, c.g, c.b));
        flash->addChild(ring);
    }
    if (auto* num = dynamic_cast<te::Label*>(button->getChildByName("num"))) {
        te::Label* copy = te::Label::createWithSystemFont(num->getString(), "", num->getSystemFontSize());
        copy->setTextColor(num->getTextColor());
        flash->addChild(copy);
    }
    flash->runAction(te::Sequence::create(
        {te::Spawn::create({te::FadeIn::create(0.2f),
                            te::MoveTo::create(0.3f, te::Vec2(winSize.x * 0.5f, winSize.y * 0.5f))}),
         te::DelayTime::create(0.8f), te::FadeOut::create(0.15f), te::RemoveSelf::create()}));
}
