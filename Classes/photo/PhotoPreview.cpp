#include "photo/PhotoPreview.h"

#include "content/GameConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutLookup.h"
#include "photo/CaptureFrame.h"
#include "photo/core/SquareCrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace photo {

te::Node* AddCaptureLayout(te::Node* dialog, const std::string& file, PreviewSquare& preview)
{
    te::Node* root = te::ui::loadLayout(file);
    if (!root || !preview.init(root)) return nullptr;
    const te::Size win = te::Director::instance().getWinSize();
    root->setPosition(win.width / 2, win.height / 2);
    const CaptureFrame frame = PlaceCapture(win);
    preview.Place(frame.preview, frame.previewSide);
    for (te::Node* child : root->getChildren()) {
        const std::string& name = child->getName();
        if (name == "top_bar") {
            child->setPosition(0, child->getPositionY() + frame.top);
            child->setContentSize(te::Size(frame.barWidth, child->getContentSize().height));
        } else if (name == "btn_close") {
            child->setPosition(frame.closeX, child->getPositionY() + frame.top);
        } else {
            child->setPosition(child->getPosition() + frame.controls);
        }
    }
    dialog->addChild(root);
    GameConfig* config = GameConfig::GetInstance();
    te::ui::setNodeText(root, "simple", config->GetText(12));
    te::ui::setNodeText(root, "difficulty", config->GetText(13));
    return root;
}

int GridSizeFromPercent(int percent)
{
    const int size = int(20.0f + (float(percent) / 100.0f) * 60.0f);
    return std::clamp(size, 20, 80);
}

int PercentFromGridSize(int size)
{
    return int(float(size - 20) / 60.0f * 100.0f);
}

std::string GridSideText(int size)
{
    const std::string n = std::to_string(EvenGridSide(size));
    return n + " \u00d7 " + n;
}

PreviewSquare::~PreviewSquare()
{
    if (texture_) texture_->release();
}

bool PreviewSquare::init(te::Node* root)
{
    root_ = root;
    std::vector<uint8_t> ones(size_t(kTextureSide) * kTextureSide * 4, 0x01);
    texture_ = te::Texture::createFromRGBA(ones.data(), kTextureSide, kTextureSide);
    if (!texture_) return false;
    texture_->retain();
    texture_->setAliasTexParameters();
    return true;
}

void PreviewSquare::Place(te::Vec2 centre, float side)
{
    centre_ = centre;
    side_ = side;
}

void PreviewSquare::Show(const uint8_t* rgba, int n, bool mirrorX, int rotation)
{
    if (!rgba || n <= 0 || n > kTextureSide || !texture_ || !root_) return;
    texture_->updateWithData(rgba, 0, 0, n, n);
    if (!sprite_) {
        sprite_ = te::Sprite::createWithTexture(texture_);
        if (!sprite_) return;
        sprite_->setName("preview");
        sprite_->setPosition(centre_);
        sprite_->setGreyEffect(true);
        root_->addChild(sprite_);
    }
    sprite_->setFlippedX(mirrorX);
    sprite_->setRotation(float(rotation));
    if (n != shown_) {
        shown_ = n;
        sprite_->setTextureRect(te::Rect(0, 0, float(n), float(n)));
        const te::Size content = sprite_->getContentSize();
        sprite_->setScale(std::max(side_ / content.width, side_ / content.height));
    }
}

te::Label* AddGridSizeLabel(te::Node* root, int size)
{
    te::Label* label =
        te::Label::createWithSystemFont(GridSideText(size), "", 34, te::Size(), te::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setName("grid_size");
    label->setTextColor(te::Color4B(80, 80, 80, 255));
    label->setPosition(te::Vec2(0, -245) + PlaceCapture(te::Director::instance().getWinSize()).controls);
    root->addChild(label);
    return label;
}

void SetGridSizeLabel(te::Label* label, int size)
{
    if (label) label->setString(GridSideText(size));
}

} // namespace photo
