#include "galleries/GalleryTile.h"

#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

TileLook TileLook::Home()
{
    TileLook look;
    look.window = 248;
    look.shrink = 0.8f;
    look.halfShrink = 1.0f;
    look.completedAt = te::Vec2(115, 115);
    look.newTagAt = te::Vec2(-129, 129);
    return look;
}

TileLook TileLook::Category()
{
    TileLook look;
    look.window = 290;
    look.shrink = 1.0f;
    look.halfShrink = 0.8f;
    // One place however the mark came: built with the tile or added by a refresh.
    look.completedAt = te::Vec2(115, 123);
    look.newTagAt = te::Vec2(-150, 150);
    return look;
}

TileLook TileLook::Works()
{
    TileLook look;
    look.window = 290;
    look.shrink = 1.0f;
    look.halfShrink = 1.0f;
    look.halfPlaceholder = false;
    look.completedAt = te::Vec2(115, 123);
    return look;
}

namespace gallerytile {

std::string Thumbnail(int imageId)
{
    return "thumbnail/" + std::to_string(imageId) + ".png";
}
std::string DataFile(int imageId)
{
    return "data/" + std::to_string(imageId) + ".zb";
}
std::string WorksImage(int imageId)
{
    return "myimage/" + std::to_string(imageId) + ".png";
}

te::Vec2 Centre(const te::Node* tile)
{
    return te::Vec2(tile->getContentSize().width * 0.5f, tile->getContentSize().height * 0.5f);
}

bool PictureSizeAllowed(const std::string& name)
{
    int w = 0, h = 0;
    return te::readPngFileSize(name, w, h) && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

te::Sprite* PictureSprite(int imageId)
{
    te::FileUtils& files = te::FileUtils::instance();
    for (const std::string& name : {WorksImage(imageId), Thumbnail(imageId)}) {
        if (!files.isFileExist(name) || !PictureSizeAllowed(name)) continue;
        if (te::Sprite* sprite = te::Sprite::create(name)) {
            const te::Size s = sprite->getContentSize();
            if (s.width > 0 && s.height > 0) return sprite;
        }
    }
    return nullptr;
}

bool SetPicture(te::Node* tile, int imageId, int typeId, const TileLook& look)
{
    if (te::Node* old = tile->getChildByName("image")) tile->removeChild(old);
    te::Sprite* image = PictureSprite(imageId);
    if (!image) return false;
    const te::Size s = image->getContentSize();
    float scale = std::min(look.window / s.width, look.window / s.height) * look.shrink;
    if (typeId == kHalfPictureType) scale *= look.halfShrink;
    image->setScale(scale);
    image->setPosition(Centre(tile) + kWindowOffset);
    if (te::Texture* texture = image->getTexture()) texture->setAliasTexParameters();
    image->setName("image");
    tile->addChild(image, -1);
    return true;
}

void SetCompleted(te::Node* tile, bool completed, const TileLook& look)
{
    te::Node* mark = tile->getChildByName("completed");
    if (!completed) {
        if (mark) tile->removeChild(mark);
        return;
    }
    if (!mark) {
        mark = te::Sprite::create("res/ui_ok1.png");
        if (!mark) return;
        mark->setName("completed");
        tile->addChild(mark);
    }
    mark->setPosition(Centre(tile) + look.completedAt);
}

void ApplyHalfPicture(te::Node* tile, int imageId, int typeId, const TileLook& look)
{
    if (typeId != kHalfPictureType || !look.halfPlaceholder) return;
    te::Node* base = tile->getChildByName("half_base");
    if (!base) {
        base = te::Node::create();
        base->setName("half_base");
        base->setPosition(Centre(tile) + kWindowOffset);
        for (const char* name : {"res/half_base_1.png", "res/half_base_2.png"})
            if (auto* sprite = te::Sprite::create(name)) base->addChild(sprite);
        tile->addChild(base);
    }
    te::FileUtils& files = te::FileUtils::instance();
    const bool started =
        files.isFileExist(files.writablePath() + "myworks/mydata/" + std::to_string(imageId) + ".zb");
    if (te::Node* image = tile->getChildByName("image")) image->setVisible(started);
    base->setVisible(!started);
}

void AddNewTag(te::Node* tile, const TileLook& look)
{
    if (tile->getChildByName("new")) return;
    if (auto* tag = te::Sprite::create("res/ui_tag_new.png")) {
        tag->setAnchorPoint(te::Vec2(0, 1));
        tag->setPosition(Centre(tile) + look.newTagAt);
        tag->setName("new");
        tile->addChild(tag);
    }
}

void Refresh(te::Node* tile, int imageId, int typeId, const TileLook& look)
{
    SetPicture(tile, imageId, typeId, look);
    ApplyHalfPicture(tile, imageId, typeId, look);
    SetCompleted(tile, GameDB::GetInstance()->IsImageCompleted(imageId), look);
}

void DropPictureTexture(te::Node* tile)
{
    if (auto* image = dynamic_cast<te::Sprite*>(tile->getChildByName("image")))
        if (te::Texture* texture = image->getTexture()) te::TextureCache::instance().removeTexture(texture);
}

} // namespace gallerytile
