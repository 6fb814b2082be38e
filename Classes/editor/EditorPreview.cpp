#include "editor/EditorPreview.h"

#include "editor/CDrawPNGLoad.h"

#include "content/GameConfig.h"
#include "dialogs/DisableTouchDown.h"

#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>

void EditorPreview::Build(te::Node* parent, int z, te::Vec2 window, const EditorBind& bind, Actions actions)
{
    window_ = window;
    layer_ = te::Node::create();
    layer_->setName("preview");
    parent->addChild(layer_, z);
    layer_->addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), window.x, window.y), -1);
    // Modal while shown: nothing of the editor under it hears a touch.
    DisableTouchDown(layer_);
    AddEditorButton(layer_, "res/ui2_btn_back.png", "back", te::Vec2(100, window.y - 150), bind,
                    std::move(actions.back));
    te::ui::Button* ok =
        AddEditorButton(layer_, "res/ui_ok1.png", "ok", te::Vec2(window.x - 100, window.y - 150), bind,
                        std::move(actions.ok));
    if (ok) ok->setScale(1.25f);
    te::ui::Button* colourIt =
        AddEditorButton(layer_, "draw/ui_make_colour.png", "colour_it", te::Vec2(window.x / 2, 150), bind,
                        std::move(actions.colourIt));
    if (colourIt) {
        te::Label* label = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(817), "", 32);
        if (label) {
            label->setTextColor(te::Color4B(88, 42, 6, 255));
            label->setPosition(colourIt->getContentSize().width / 2, -24);
            colourIt->addChild(label, 1, "label");
        }
    }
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
    // An empty canvas has nothing to show or save: the white page with back only.
    for (const char* name : {"ok", "colour_it"})
        if (te::Node* button = layer_->getChildByName(name)) button->setVisible(image.Valid());
    if (CDrawPNGLoad* picture = image.Valid() ? CDrawPNGLoad::create(image) : nullptr) {
        const float e = picture->CellEdge();
        const float W = float(int(float(image.width) * e)), H = float(int(float(image.height) * e));
        const float k = 0.7f / std::max(W / window_.x, H / window_.y);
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
