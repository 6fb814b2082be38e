#include "editor/EditorPreview.h"

#include "editor/CDrawPNGLoad.h"

#include "content/GameConfig.h"
#include "dialogs/DisableTouchDown.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

// The picture's share of the window's width and height; and its rows of
// buttons, this far in from the top and the bottom, which it keeps clear of.
constexpr float kPictureShare = 0.7f;
constexpr float kButtonRowInset = 150, kButtonAir = 20;
constexpr int kCanvasCells = 100;
constexpr int kNothingDrawnText = 1110;

// What an empty canvas looks like in the editor, where the drawing would
// stand: its faint cell grid in a frame, and a word that nothing is drawn.
te::Node* EmptyCanvas(te::Vec2 centre, float side)
{
    te::Node* empty = te::Node::create();
    empty->setName("empty");
    const float half = side / 2;
    empty->setPosition(centre);
    te::DrawNode* grid = te::DrawNode::create(1);
    const te::Color4F line(0.6f, 0.6f, 0.6f, 0.3f);
    for (int j = 1; j < kCanvasCells; ++j) {
        const float at = side * float(j) / kCanvasCells - half;
        grid->drawLine(te::Vec2(at, -half), te::Vec2(at, half), line);
        grid->drawLine(te::Vec2(-half, at), te::Vec2(half, at), line);
    }
    grid->drawRect(te::Vec2(-half, -half), te::Vec2(half, half), te::Color4F(0.55f, 0.55f, 0.55f, 1));
    grid->setName("canvas");
    empty->addChild(grid);
    te::Label* label =
        te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(kNothingDrawnText), "", 34);
    if (label) {
        label->setTextColor(te::Color4B(88, 42, 6, 255));
        label->setDimensions(side, 0);
        label->setHorizontalAlignment(te::TextHAlignment::Center);
        label->setPosition(0, -half - 50);
        label->setName("label");
        empty->addChild(label);
    }
    return empty;
}

} // namespace

void EditorPreview::Build(te::Node* parent, int z, te::Vec2 window, const EditorBind& bind, Actions actions)
{
    window_ = window;
    layer_ = te::Node::create();
    layer_->setName("preview");
    parent->addChild(layer_, z);
    layer_->addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), window.x, window.y), -1);
    // Modal while shown: nothing of the editor under it hears a touch.
    DisableTouchDown(layer_);
    AddEditorButton(layer_, "res/ui2_btn_back.png", "back", te::Vec2(100, window.y - kButtonRowInset), bind,
                    std::move(actions.back));
    te::ui::Button* ok =
        AddEditorButton(layer_, "res/ui_ok1.png", "ok", te::Vec2(window.x - 100, window.y - kButtonRowInset),
                        bind, std::move(actions.ok));
    if (ok) ok->setScale(1.25f);
    te::ui::Button* colourIt =
        AddEditorButton(layer_, "draw/ui_make_colour.png", "colour_it",
                        te::Vec2(window.x / 2, kButtonRowInset), bind, std::move(actions.colourIt));
    if (colourIt) {
        te::Label* label = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(817), "", 32);
        if (label) {
            label->setTextColor(te::Color4B(88, 42, 6, 255));
            label->setPosition(colourIt->getContentSize().width / 2, -24);
            colourIt->addChild(label, 1, "label");
        }
    }
    // Centred between the rows of buttons: a short window gives it less than its share.
    const float rowHalf = colourIt ? colourIt->getContentSize().height * colourIt->getScale() / 2 : 0;
    box_ =
        te::Size(kPictureShare * window.x,
                 std::min(kPictureShare * window.y, window.y - 2 * (kButtonRowInset + rowHalf + kButtonAir)));
    layer_->addChild(EmptyCanvas(window * 0.5f, std::min(box_.width, box_.height)), 10);
    layer_->setVisible(false);
}

void EditorPreview::DropPicture()
{
    if (picture_) picture_->removeFromParent();
    picture_ = nullptr;
}

void EditorPreview::Show(const ImageBuffer& image)
{
    DropPicture();
    // An empty canvas has nothing to show or save: it shows as it looks in
    // the editor, with back only.
    for (const char* name : {"ok", "colour_it"})
        if (te::Node* button = layer_->getChildByName(name)) button->setVisible(image.Valid());
    if (te::Node* empty = layer_->getChildByName("empty")) empty->setVisible(!image.Valid());
    if (CDrawPNGLoad* picture = image.Valid() ? CDrawPNGLoad::create(image) : nullptr) {
        const float e = picture->CellEdge();
        const float W = float(int(float(image.width) * e)), H = float(int(float(image.height) * e));
        const float k = std::min(box_.width / W, box_.height / H);
        picture->setScale(k);
        picture->setPosition((window_.x - W * k) / 2, (window_.y - H * k) / 2);
        picture->setName("picture");
        layer_->addChild(picture, 11);
        picture_ = picture;
    }
    layer_->setVisible(true);
}

void EditorPreview::Hide()
{
    DropPicture();
    layer_->setVisible(false);
}

bool EditorPreview::Shown() const
{
    return layer_ && layer_->isVisible();
}
