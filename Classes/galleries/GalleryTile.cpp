#include "galleries/GalleryTile.h"

#include "content/GameDB.h"
#include "dialogs/ProgressBadge.h"
#include "dialogs/TilePlaceholder.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>

TileLook TileLook::Home()
{
    TileLook look;
    look.window = 248;
    look.shrink = 0.8f;
    look.halfShrink = 1.0f;
    look.completedAt = te::Vec2(115, 115);
    look.newTagAt = te::Vec2(-129, 129);
    look.progressAt = te::Vec2(88, -84);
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
    look.progressAt = te::Vec2(115, -115);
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
    look.progressAt = te::Vec2(115, -115);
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
    tileplaceholder::Remove(tile);
    return true;
}

void AddPlaceholder(te::Node* tile, const TileLook& look)
{
    tileplaceholder::Add(tile, Centre(tile) + kWindowOffset, look.window * look.shrink);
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
    if (!started) tileplaceholder::Remove(tile);
}

int WorkPercent(int imageId)
{
    const Works_s* work = GameDB::GetInstance()->FindWorks(imageId);
    return work ? progressbadge::Percent(work->filledGrids, work->totalGrids) : -1;
}

void SetProgress(te::Node* tile, int percent, const TileLook& look)
{
    progressbadge::Set(tile, percent, Centre(tile) + look.progressAt);
}

namespace {

void Pulse(te::Node* mark)
{
    auto* pulse = te::Repeat::forever(
        te::Sequence::create({te::ScaleTo::create(0.6f, 1.0f), te::ScaleTo::create(0.6f, 0.8f)}));
    pulse->setTag(kPulseTag);
    mark->runAction(pulse);
}

} // namespace

void ShowMark(te::Node* holder, bool failed, const te::Vec2& at)
{
    if (te::Node* old = holder->getChildByName("mark")) holder->removeChild(old);
    auto* mark = te::Sprite::create(failed ? "res/ui_tile_retry.png" : "res/ui_tile_loading.png");
    if (!mark) return;
    mark->setName("mark");
    mark->setPosition(at);
    holder->addChild(mark, 1);
    if (failed) return;
    mark->setScale(0.8f);
    Pulse(mark);
}

void NudgeMark(te::Node* holder, const te::Vec2& at)
{
    ShowMark(holder, false, at);
    te::Node* mark = holder->getChildByName("mark");
    if (!mark) return;
    mark->stopActionByTag(kPulseTag);
    auto* nudge = te::Sequence::create({te::ScaleTo::create(0.12f, 1.35f), te::ScaleTo::create(0.18f, 0.8f),
                                        te::CallFunc::create([mark] { Pulse(mark); })});
    nudge->setTag(kNudgeTag);
    mark->runAction(nudge);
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
    SetProgress(tile, WorkPercent(imageId), look);
}

void DropPictureTexture(te::Node* tile)
{
    if (auto* image = dynamic_cast<te::Sprite*>(tile->getChildByName("image")))
        if (te::Texture* texture = image->getTexture()) te::TextureCache::instance().removeTexture(texture);
}

} // namespace gallerytile
