// Sections: building and releasing tiles · picture files and asks ·
// the downloader's word · refreshes.
#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryTile.h"
#include "galleries/PictureFetch.h"
#include "galleries/TypeImagesPanel.h"

#include <algorithm>

namespace {

using gallerytile::Centre;
using gallerytile::DataFile;
using gallerytile::Thumbnail;
const te::Vec2 kWindowCentre = gallerytile::kWindowOffset;
constexpr int kHalfPictureType = gallerytile::kHalfPictureType;

} // namespace

// ---- building and releasing tiles

te::Node* MainPanel::CreateTile(Strip& strip, int index)
{
    if (strip.parked || index < 0 || index >= int(strip.items.size())) return nullptr;
    Item_s& item = strip.items[size_t(index)];
    const int id = item.record->imageId;

    // Shared textures only: a fling wants many of these in one frame.
    auto* tile = te::Node::create();
    tile->setName("tile_" + std::to_string(id));
    tile->setUserData(&item);
    tile->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    tile->setCascadeOpacityEnabled(true);
    auto* frame = te::Sprite::createWithTexture(tileBackground_.get());
    if (frame) {
        tile->setContentSize(frame->getContentSize());
        frame->setPosition(Centre(tile));
        frame->setName("frame");
        tile->addChild(frame);
    }
    gallerytile::AddPlaceholder(tile, TileLook::Home());
    item.node = tile;
    if (item.state == ITEM_DOWNLOADING || item.state == ITEM_FAILED)
        gallerytile::ShowMark(tile, item.state == ITEM_FAILED, Centre(tile) + kWindowCentre);
    return tile;
}

void MainPanel::FillTile(Strip& strip, int index, te::Node* tile)
{
    Item_s& item = strip.items[size_t(index)];
    const int id = item.record->imageId;
    if (HasFiles(id)) {
        if (te::Node* mark = tile->getChildByName("mark")) tile->removeChild(mark);
        AddPicture(tile, item);
        item.state = ITEM_CREATED;
    } else {
        // A given-up file waits for a tap; one already asked for is on its way.
        if (item.state != ITEM_FAILED && item.state != ITEM_DOWNLOADING) {
            item.state = ITEM_DOWNLOADING;
            AskMissing(id);
        }
        gallerytile::ShowMark(tile, item.state == ITEM_FAILED, Centre(tile) + kWindowCentre);
    }
    // A half picture's art only once its files are in: until then it waits
    // grey under its mark, as every other picture does.
    if (item.record->typeId == kHalfPictureType && item.state == ITEM_CREATED) ApplyHalfPicture(tile, id);
    OpenWhenBuilt(strip, index);
}

void MainPanel::ReleaseTile(Strip& strip, int index, te::Node* tile)
{
    if (index < 0 || index >= int(strip.items.size())) return;
    Item_s& item = strip.items[size_t(index)];
    if (tile) {
        gallerytile::DropPictureTexture(tile);
        if (tile == pressedNode_) LetGoPressed();
    }
    item.node = nullptr;
    if (item.state == ITEM_CREATED) item.state = ITEM_READY;
    // Scrolled away, or rebuilt by a download: only the first means the player left.
    if (awaited_.typeId == strip.typeId && awaited_.item == index && !refreshing_) awaited_ = {-1, -1};
}

void MainPanel::AddPicture(te::Node* tile, const Item_s& item)
{
    const int id = item.record->imageId;
    const TileLook look = TileLook::Home();
    gallerytile::SetPicture(tile, id, item.record->typeId, look);
    GameDB* db = GameDB::GetInstance();
    gallerytile::SetCompleted(tile, db->IsImageCompleted(id), look);
    gallerytile::SetProgress(tile, gallerytile::WorkPercent(id), look);
    // The showcase, and pictures a newer downloaded table brought until they are worked on.
    const bool isNew =
        item.record->typeId == NEW_PLAYER_TYPE || (!sources_.isPackaged(id) && !db->IsImageInMyWorks(id));
    if (isNew) gallerytile::AddNewTag(tile, look);
}

void MainPanel::ApplyHalfPicture(te::Node* tile, int imageId)
{
    gallerytile::ApplyHalfPicture(tile, imageId, kHalfPictureType, TileLook::Home());
}

// ---- picture files and asks

bool MainPanel::HasFiles(int imageId) const
{
    te::FileUtils& files = te::FileUtils::instance();
    return files.isFileExist(Thumbnail(imageId)) && files.isFileExist(DataFile(imageId));
}

bool MainPanel::AskMissing(int imageId)
{
    te::FileUtils& files = te::FileUtils::instance();
    const bool thumbnail = !files.isFileExist(Thumbnail(imageId));
    const bool data = !files.isFileExist(DataFile(imageId));
    if (thumbnail) sources_.fetch->AskThumbnail(imageId);
    if (data) sources_.fetch->AskData(imageId);
    return thumbnail || data;
}

// ---- the downloader's word

void MainPanel::OnImageDownload(int imageId)
{
    auto places = placesOf_.find(imageId);
    if (places != placesOf_.end()) {
        for (const Place& place : places->second) {
            Strip* strip = FindStrip(place.typeId);
            Item_s& item = strip->items[size_t(place.item)];
            if (item.state != ITEM_DOWNLOADING && item.state != ITEM_FAILED) continue;
            item.state = ITEM_READY;
            waiting_.push_back(place);
        }
    }
    if (imageId == featuredId_) UpdateBannerImage();
}

void MainPanel::OnImageFailed(int imageId)
{
    auto places = placesOf_.find(imageId);
    if (places != placesOf_.end()) {
        for (const Place& place : places->second) {
            Item_s& item = FindStrip(place.typeId)->items[size_t(place.item)];
            if (item.state != ITEM_DOWNLOADING) continue;
            item.state = ITEM_FAILED;
            if (item.node) gallerytile::ShowMark(item.node, true, Centre(item.node) + kWindowCentre);
            // Given up: the tap that waited for it learns so at its next tap.
            if (awaited_.typeId == place.typeId && awaited_.item == place.item) awaited_ = {-1, -1};
        }
    }
    if (imageId == featuredId_ && holder_) {
        featuredFailed_ = true;
        const te::Size s = holder_->getContentSize();
        gallerytile::ShowMark(holder_, true, te::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
}

void MainPanel::RebuildWaiting()
{
    // Downloads finish in bursts; their tiles are built at the grids' pace.
    if (waiting_.empty()) return;
    if (++waitingFrames_ < kFramesPerBuild) return;
    waitingFrames_ = 0;
    const Place place = waiting_.front();
    waiting_.pop_front();
    Strip* strip = FindStrip(place.typeId);
    if (strip->items[size_t(place.item)].state != ITEM_READY) return;
    // A tile out of range is built when it comes back, files found.
    if (strip->grid->hasTile(place.item)) {
        refreshing_ = true;
        strip->grid->refreshItem(place.item);
        refreshing_ = false;
    }
}

// ---- refreshes

void MainPanel::OnChangedImage(int imageId)
{
    if (typePanel_) typePanel_->OnChangedImage(imageId);
    auto places = placesOf_.find(imageId);
    if (places == placesOf_.end()) return;
    for (const Place& place : places->second) {
        Strip* strip = FindStrip(place.typeId);
        if (strip->items[size_t(place.item)].state != ITEM_CREATED) continue;
        refreshing_ = true;
        strip->grid->refreshItem(place.item);
        refreshing_ = false;
    }
}

void MainPanel::RemoveImage(int imageId)
{
    OnChangedImage(imageId);
}
