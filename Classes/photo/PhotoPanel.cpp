// Building the page and its tiles · touches · the operations on the photo list.
#include "photo/PhotoPanel.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ProgressBadge.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/TilePlaceholder.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "photo/MakeTabFrame.h"
#include "picture/PicturePaths.h"

#include <algorithm>
#include <cmath>

namespace {

// The room below the last row.
constexpr float kBottomMargin = 100.0f;
constexpr float kPictureSide = 290.0f;
// The frame's clear window sits a little up and left of its centre.
const te::Vec2 kWindowOffset(-4, 4);

const Photo_s* record(int id)
{
    for (const Photo_s& photo : GameDB::GetInstance()->LoadPhotoDB())
        if (photo.photoId == id) return &photo;
    return nullptr;
}

} // namespace

PhotoPanel* PhotoPanel::create(ScreenNavigator* navigator)
{
    return te::createAutoreleased<PhotoPanel>(navigator);
}

PhotoPanel::PhotoPanel() = default;

PhotoPanel::~PhotoPanel() = default;

bool PhotoPanel::init(ScreenNavigator* navigator)
{
    if (!te::Node::init()) return false;
    navigator_ = navigator;
    setName("photo_panel");
    te::FileUtils& files = te::FileUtils::instance();
    imagesDir = picfile::PhotoImagesDir(files.writablePath());
    worksDir = picfile::PhotoWorksDir(files.writablePath());
    files.createDirectory(imagesDir);
    files.createDirectory(worksDir);

    const te::Size win = te::Director::instance().getWinSize();
    if (auto* page = te::ColorLayer::create(te::Color4B(255, 255, 255, 255))) addChild(page);

    scrollView = te::ui::ScrollView::create();
    if (!scrollView) return false;
    scrollView->setDirection(te::ui::ScrollView::Direction::VERTICAL);
    scrollView->setBounceEnabled(true);
    scrollView->setContentSize(win);
    scrollView->setScrollBarEnabled(false);
    // This panel feeds it the touches, so it can tell taps from scrolls.
    scrollView->setTouchEnabled(false);
    scrollView->setName("photo_scroll");
    addChild(scrollView, 1, kScrollTag);

    for (const Photo_s& photo : GameDB::GetInstance()->LoadPhotoDB()) items_.push_back(photo.photoId);

    te::ui::TileGridDef def;
    def.layout.cellWidth = def.layout.cellHeight = kItemPitch;
    const photo::MakeTabFrame frame = photo::PlaceMakeTab(win.width);
    def.layout.headerHeight = frame.headerHeight;
    def.layout.marginLeft = def.layout.marginRight = frame.gridMargin;
    def.layout.marginBottom = kBottomMargin;
    def.layout.centered = true;
    def.itemCount = int(items_.size());
    def.lookAhead = kItemPitch;
    def.budget.firstScreenAtOnce = true;
    // The frame and the grey square the moment a cell is wanted, the
    // picture (a file read and a texture) at the build pace, visible cells first.
    def.createTile = [this](int item) -> te::Node* {
        return item >= 0 && item < int(items_.size()) ? CreateItem(items_[size_t(item)]) : nullptr;
    };
    def.fillTile = [this](int, te::Node* tile) { FillItem(tile); };
    def.releaseTile = [this](int, te::Node* tile) {
        if (tile == pressedItem) pressedItem = nullptr;
    };
    grid_ = te::ui::TileGrid::create(scrollView, std::move(def));
    if (!grid_) return false;

    header_ = te::Node::create();
    if (!header_) return false;
    header_->setContentSize(te::Size(win.width, frame.headerHeight));
    header_->setTag(kScrollTag);
    header_->setName("photo_header");
    grid_->setHeader(header_);

    auto* touches =
        te::TouchListenerOneByOne::create(this, &PhotoPanel::onTouchBegan, &PhotoPanel::onTouchMoved,
                                          &PhotoPanel::onTouchEnded, &PhotoPanel::onTouchCancelled);
    touches->setSwallowTouches(true);
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

std::string PhotoPanel::PictureImagePath(int id) const
{
    te::FileUtils& files = te::FileUtils::instance();
    const std::string works = picfile::WorksImagePath(id, true, files.writablePath());
    return files.isFileExist(works) ? works : picfile::PreviewImageName(id, true, files.writablePath());
}

te::Node* PhotoPanel::CreateItem(int id)
{
    te::Node* item = te::Node::create();
    if (!item) return nullptr;
    item->setTag(id);
    item->setName(ItemName(id));
    item->setContentSize(te::Size(kItemPitch, kItemPitch));
    item->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    const te::Vec2 centre(kItemPitch / 2, kItemPitch / 2);
    if (te::Sprite* frame = te::Sprite::create("res/image_bg1.png")) {
        frame->setPosition(centre);
        frame->setName("frame");
        item->addChild(frame);
    }
    tileplaceholder::Add(item, centre + kWindowOffset, kPictureSide);
    const Photo_s* photo = record(id);
    const bool finished = photo && photo->totalGrids > 0 && photo->filledGrids >= photo->totalGrids;
    // Where the works tab puts it: the bottom-right corner, opposite the mark.
    if (photo)
        progressbadge::Set(item, progressbadge::Percent(photo->filledGrids, photo->totalGrids),
                           centre + te::Vec2(kPictureSide / 2 - 36, -(kPictureSide / 2 - 36)));
    if (finished)
        if (te::Sprite* mark = te::Sprite::create("res/ui_ok1.png")) {
            mark->setName("completed");
            // In the top-right corner, where the works gallery puts it.
            mark->setPosition(centre + te::Vec2(kPictureSide / 2 - 36, kPictureSide / 2 - 36));
            item->addChild(mark, 1);
        }
    return item;
}

void PhotoPanel::FillItem(te::Node* item)
{
    if (!item) return;
    if (te::Node* old = item->getChildByName("image")) item->removeChild(old);
    te::Sprite* image = te::Sprite::create(PictureImagePath(item->getTag()));
    if (!image) return;
    const te::Size size = image->getContentSize();
    if (size.width > 0 && size.height > 0)
        image->setScale(std::min(kPictureSide / size.width, kPictureSide / size.height));
    image->setPosition(te::Vec2(kItemPitch / 2, kItemPitch / 2) + kWindowOffset);
    if (te::Texture* texture = image->getTexture()) texture->setAliasTexParameters();
    image->setName("image");
    item->addChild(image, -1);
    tileplaceholder::Remove(item);
}

void PhotoPanel::ResortItems()
{
    // Every index may have moved: the tiles are built again as they are needed.
    grid_->setItemCount(int(items_.size()));
    grid_->releaseAll();
    pressedItem = nullptr;
}

bool PhotoPanel::onTouchBegan(te::Touch* touch, te::Event* event)
{
    if (!isVisible() || !getParent() || !getParent()->isVisibleInTree()) return false;
    scrollView->onTouchBegan(touch, event);
    releasePressed();
    const te::Vec2 at = touch->getLocation();
    const int item = grid_->itemAtWorld(at);
    if (item >= 0)
        if (te::Node* tile = grid_->tileOf(item)) {
            pressedItem = tile;
            pressedScaled_ = true;
            tile->setScale(0.95f);
        }
    for (te::Node* entry : header_->getChildren()) {
        const te::Vec2 local = entry->convertToNodeSpace(at);
        const te::Size size = entry->getContentSize();
        if (local.x > 0 && local.y > 0 && local.x < size.width && local.y < size.height) {
            releasePressed();
            pressedItem = entry;
            pressedScaled_ = false;
        }
    }
    return true;
}

void PhotoPanel::onTouchMoved(te::Touch* touch, te::Event* event)
{
    scrollView->onTouchMoved(touch, event);
    if (!pressedItem) return;
    const te::Vec2 moved = touch->getLocationInView() - touch->getStartLocationInView();
    if (moved.length() > kTapSlop) releasePressed();
}

void PhotoPanel::onTouchEnded(te::Touch* touch, te::Event* event)
{
    scrollView->onTouchEnded(touch, event);
    if (!pressedItem) return;
    const int tag = pressedItem->getTag();
    releasePressed();
    OnClickItem(tag);
}

void PhotoPanel::onTouchCancelled(te::Touch* touch, te::Event* event)
{
    scrollView->onTouchCancelled(touch, event);
    releasePressed();
}

void PhotoPanel::releasePressed()
{
    if (pressedItem && pressedScaled_) pressedItem->setScale(1.0f);
    pressedItem = nullptr;
    pressedScaled_ = false;
}

void PhotoPanel::OnClickItem(int tag)
{
    if (tag == kCameraEntryTag) {
        ShowTakePhotoUI();
    } else if (tag == kEditorEntryTag) {
        navigator_->OpenEditor(0);
    } else {
        navigator_->ShowUI(UI_PHOTO_DRAW_CONFIRM, tag);
    }
}

void PhotoPanel::ShowTakePhotoUI()
{
    if (GameDB::GetInstance()->IsFullOfPhotos()) {
        te::messageBox(GameConfig::GetInstance()->GetText(303), "");
        return;
    }
    navigator_->ShowUI(UI_TAKE_PHOTO, 0);
}

void PhotoPanel::AddPhoto(int id)
{
    items_.erase(std::remove(items_.begin(), items_.end(), id), items_.end());
    items_.insert(items_.begin(), id);
    ResortItems();
}

void PhotoPanel::RemovePhoto(int id)
{
    items_.erase(std::remove(items_.begin(), items_.end(), id), items_.end());
    ResortItems();
}

void PhotoPanel::OnChangePhoto(int id)
{
    auto it = std::find(items_.begin(), items_.end(), id);
    if (it == items_.end()) return;
    const int index = int(it - items_.begin());
    if (index == 0) {
        grid_->refreshItem(0);
        return;
    }
    items_.erase(it);
    items_.insert(items_.begin(), id);
    ResortItems();
}
