// The palette bar: one round button per colour, the selection ring, the
// completed marks, the move to the next unfinished colour and its flash.
#include "board/DrawPanel.h"

#include "board/logic/NumberColour.h"
#include "content/GameDB.h"
#include "content/Preferences.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <string>

namespace {

constexpr float kButtonPitch = 126;
constexpr float kButtonScale = 0.95f;

} // namespace

te::ui::Widget* DrawPanel::GetColorButton(int colorNum) const
{
    if (colorNum < 1 || colorNum > int(colorButtons.size())) return nullptr;
    return colorButtons[size_t(colorNum - 1)];
}

void DrawPanel::InitColorTool()
{
    paletteBar = te::Node::create();
    addChild(paletteBar);
    paletteBar->addChild(
        te::ColorLayer::create(te::Color4B(236, 249, 255, 238), winSize.x, paletteBarHeight));
    const int n = model_.colorCount();
    if (n == 0) return;

    colorScroll = te::ui::ScrollView::create();
    colorScroll->setName("palette");
    colorScroll->setDirection(te::ui::ScrollView::Direction::HORIZONTAL);
    colorScroll->setContentSize(te::Size(winSize.x, paletteBarHeight));
    colorScroll->setBounceEnabled(false);
    colorScroll->setScrollBarEnabled(false);
    colorScroll->setPosition(te::Vec2(0, 0));
    addChild(colorScroll);
    colorScroll->setInnerContainerSize(te::Size(float(n) * kButtonPitch, paletteBarHeight));
    colorSelMark = te::Sprite::create("res/color_point_sel.png");
    if (!colorSelMark) colorSelMark = te::Sprite::create();
    colorSelMark->setVisible(false);
    // Beneath the buttons: the ring shows around the selected one without covering its number.
    colorScroll->addChild(colorSelMark, -1);

    colorButtons.reserve(size_t(n));
    // The number colour is chosen once per colour here; the flash copies it from the label.
    const bool clearNumbers = Preferences::GetInstance()->ClearNumbers();
    for (int k = 1; k <= n; ++k) {
        te::ui::ImageView* button = te::ui::ImageView::create("res/color_point.png");
        const BoardColor c = model_.ColorOf(k);
        // Only the disc is tinted: the widget cascades its colour, which would dye the number too.
        if (button->getVirtualRenderer()) button->getVirtualRenderer()->setColor(te::Color3B(c.r, c.g, c.b));
        button->setPosition(te::Vec2(63 + float(k - 1) * kButtonPitch, 70));
        button->setScale(kButtonScale);
        button->setTouchEnabled(true);
        button->setTag(k - 1);
        button->setName("color" + std::to_string(k));
        if (!isHalf) {
            te::Label* num = te::Label::createWithSystemFont(std::to_string(k), "", 46);
            num->setPosition(te::Vec2(52, 52));
            num->setName("num");
            const BoardColor ink = NumberColourFor(c, clearNumbers);
            num->setTextColor(te::Color4B(ink.r, ink.g, ink.b, 255));
            button->addChild(num);
        }
        button->addClickEventListener([this, button](te::Ref*) { OnColorButton(button); });
        colorScroll->addChild(button);
        colorButtons.push_back(button);
    }

    int first = 1;
    for (int k = 1; k <= n; ++k)
        if (model_.GetColorRemain(k) > 0) {
            first = k;
            break;
        }
    SelectColor(GetColorButton(first));
}

void DrawPanel::MarkHighlight(int k)
{
    if (!lightLayer || isHalf || GameDB::GetInstance()->lightFillingOff != 0) return;
    lightLayer->ClearAll();
    const auto& cells = model_.gridColorNums();
    const int w = model_.gridCols(), h = model_.gridRows();
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (cells[size_t(row) * size_t(w) + size_t(x)] == k)
                lightLayer->SetCell(model_.CellKey(h - 1 - row, x), lightLookId_,
                                    te::Color4B(180, 180, 180, 255));
}

void DrawPanel::SelectColor(te::ui::Widget* button)
{
    if (!button) {
        if (colorSelMark) colorSelMark->setVisible(false);
        if (selColorButton) selColorButton->setScale(kButtonScale);
        selColorNum = -1;
        return;
    }
    const int k = button->getTag() + 1;
    if (selColorNum == k) return;
    if (selColorButton) selColorButton->setScale(kButtonScale);
    button->setScale(1.0f);
    selColorButton = button;
    selColorNum = k;
    if (colorSelMark) {
        colorSelMark->setVisible(true);
        colorSelMark->setPosition(button->getPosition());
        const BoardColor c = model_.ColorOf(k);
        colorSelMark->setColor(te::Color3B(c.r, c.g, c.b));
    }
    MarkHighlight(k);

    bucketMode = false;
    eraseMode = false;
    if (deleteToolButton)
        if (te::Node* on = deleteToolButton->getChildByName("onSelect")) on->setVisible(false);
    SetPaintIcon(false);

    if (colorScroll) {
        colorScroll->stopAutoScroll();
        const float view = colorScroll->getContentSize().width;
        const float inner = colorScroll->getInnerContainerSize().width;
        // A strip no wider than the view has nowhere to scroll (and the
        // percentage would divide by zero or a negative width).
        if (inner > view) {
            float p = (button->getPositionX() - view * 0.5f) / (inner - view) * 100;
            if (p <= 0) p = 0;
            if (p > 100) p = 100;
            colorScroll->scrollToPercentHorizontal(p, 0.18f, true);
        }
    }
}

void DrawPanel::UpdateColorCompletedTag(int k)
{
    if (k < 1 || k > model_.colorCount()) return;
    const bool finished = ShowCompletedMark(k);
    if (!loaded_) return;

    if (model_.GetRemainTotal() < 1) {
        ScaleToMin();
        if (isHalf) {
            boardNode->removeChildByName("line");
            PlayFinishText();
        }
        SelectColor(nullptr);
        PlayFinishing();
        return;
    }
    if (!finished || bucketMode) return;
    int next = 0;
    for (int c = k + 1; c <= model_.colorCount() && next == 0; ++c)
        if (model_.GetColorRemain(c) > 0) next = c;
    for (int c = 1; c < k && next == 0; ++c)
        if (model_.GetColorRemain(c) > 0) next = c;
    if (next == 0) return;
    te::ui::Widget* nextButton = GetColorButton(next);
    SelectColor(nextButton);
    PlayAutoNextColorFlash(nextButton);
}

void DrawPanel::UpdateAllColorCompletedTag()
{
    for (int k = 1; k <= model_.colorCount(); ++k) ShowCompletedMark(k);
}

bool DrawPanel::ShowCompletedMark(int k)
{
    const bool finished = model_.GetColorRemain(k) < 1;
    te::ui::Widget* button = GetColorButton(k);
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

void DrawPanel::PlayAutoNextColorFlash(te::ui::Widget* button)
{
    if (!button) return;
    te::Node* flash = te::Node::create();
    flash->setCascadeOpacityEnabled(true);
    flash->setPosition(te::Vec2(winSize.x * 0.5f, winSize.y * 0.5f - 100));
    flash->setOpacity(0);
    addChild(flash);
    if (te::Sprite* ring = te::Sprite::create("res/color_point_sel.png")) {
        const BoardColor c = model_.ColorOf(button->getTag() + 1);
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
