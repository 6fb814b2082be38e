// Sections: creation and life · the grid · tiles and downloads · touches · closing.
#include "galleries/TypeImagesPanel.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenNavigator.h"
#include "engine/actions/InstantActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryKeys.h"
#include "galleries/GalleryTile.h"
#include "galleries/MainPanel.h"
#include "galleries/PictureFetch.h"

#include <algorithm>

namespace {
constexpr float kPressedScale = 0.95f;
} // namespace

// ---- creation and life

TypeImagesPanel* TypeImagesPanel::create(ScreenNavigator* navigator, PictureFetch* fetch)
{
    auto* panel = new TypeImagesPanel();
    panel->navigator_ = navigator;
    panel->fetch_ = fetch;
    return te::initAutoreleased(panel);
}

TypeImagesPanel::TypeImagesPanel() = default;

TypeImagesPanel::~TypeImagesPanel() = default;

bool TypeImagesPanel::init()
{
    if (!te::Node::init()) return false;
    if (!fetch_) fetch_ = &PictureFetch::Downloader();
    setName("type_images");
    tileBackground_ = te::TextureCache::instance().addImage("res/image_bg1.png");
    listening_.start(
        *fetch_, this, [this](int id) { OnImageDownload(id); }, [this](int id) { OnImageFailed(id); });

    const te::Size win = te::Director::instance().getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));

    auto* bar = te::Node::create();
    bar->setName("title_bar");
    bar->setPosition(0, win.height - kTitleBar);
    bar->addChild(te::ColorLayer::create(te::Color4B(236, 249, 255, 248), win.width, kTitleBar));
    auto* back = te::ui::Button::create("res/ui2_btn_back.png");
    back->setName("back");
    back->setPosition(te::Vec2(90, kTitleBar * 0.5f));
    back->addClickEventListener([this](te::Ref*) { OnBtnBack(); });
    bar->addChild(back);
    title_ = te::Label::createWithSystemFont("Title", "", 36);
    title_->setName("title");
    title_->setTextColor(te::Color4B(88, 42, 6, 255));
    title_->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    title_->setPosition(win.width * 0.5f, kTitleBar * 0.5f);
    bar->addChild(title_);
    addChild(bar, 1);

    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        // On another tab the home gallery is hidden: the key is that tab's.
        if (!mainPanel_ || !mainPanel_->isVisibleInTree()) return;
        if (OnSearchKey(code, event)) return;
        if (code != te::KeyCode::Back) {
            if (gallerykeys::Handle(code, view_, nullptr)) event->stopPropagation();
            return;
        }
        event->stopPropagation();
        OnBtnBack();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

void TypeImagesPanel::onExit()
{
    listening_.stop();
    te::Node::onExit();
}

void TypeImagesPanel::update(float)
{
    RebuildWaiting();
}

// ---- the grid

void TypeImagesPanel::InitWithImageType(int typeId, MainPanel* mainPanel)
{
    mainPanel_ = mainPanel;
    GameConfig* config = GameConfig::GetInstance();
    if (const ImagesType_s* type = config->GetImagesTypeInfo(typeId)) {
        const std::string& text = config->GetText(type->titleTextId);
        title_->setString(text == "null" ? type->name : text);
    }
    if (view_) return; // one type per panel
    for (const Image_s& record : config->GetImagesOfType(typeId))
        items_.push_back(Item_s{&record, nullptr, ITEM_NONE});
    if (items_.empty()) return; // the bar alone
    ShowItems();
}

void TypeImagesPanel::ShowItems()
{
    const te::Size win = te::Director::instance().getWinSize();
    pressedItem_ = -1; // the caller let go of it before the items changed
    awaited_ = -1;
    waiting_.clear();
    geometry_ = GalleryGrid::Category(win.width, win.height, int(items_.size()));
    if (grid_) {
        // New items from the top: every old tile goes, the first screen is built at once.
        view_->jumpToTop();
        grid_->remapItems(int(items_.size()), [](int) { return -1; });
        return;
    }
    view_ = te::ui::ScrollView::create();
    view_->setName("type_grid");
    view_->setDirection(te::ui::ScrollView::Direction::VERTICAL);
    view_->setBounceEnabled(true);
    view_->setContentSize(te::Size(geometry_.viewWidth, win.height));
    view_->setPosition(geometry_.viewX, 0);
    view_->setScrollBarEnabled(false);
    // It scrolls itself; the panel's listener below it still sees every touch.
    view_->setSwallowTouches(false);
    addChild(view_);

    te::ui::TileGridDef def;
    def.layout = geometry_.Layout();
    def.itemCount = int(items_.size());
    // Every row meeting the window and the one beyond it, on every move.
    def.lookAhead = GalleryGrid::kCell;
    // Built tiles stay: their states never go back.
    def.releaseDistance = 1e9f;
    def.budget.framesPerStep = kFramesPerBuild;
    def.budget.tilesPerStep = 1;
    def.budget.firstScreenAtOnce = true;
    def.createTile = [this](int item) { return CreateTile(item); };
    def.fillTile = [this](int item, te::Node* tile) { FillTile(item, tile); };
    grid_ = te::ui::TileGrid::create(view_, std::move(def));
    view_->jumpToTop();

    auto* touch = te::TouchListenerOneByOne::create(
        this, &TypeImagesPanel::onTouchBegan, &TypeImagesPanel::onTouchMoved, &TypeImagesPanel::onTouchEnded,
        &TypeImagesPanel::onTouchCancelled);
    touch->setSwallowTouches(true);
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
}

// ---- tiles and downloads

te::Node* TypeImagesPanel::CreateTile(int index)
{
    if (index < 0 || index >= int(items_.size())) return nullptr;
    Item_s& item = items_[size_t(index)];
    const int id = item.record->imageId;

    // Shared textures only: a fling wants whole rows of these in one frame.
    auto* tile = te::Node::create();
    tile->setName("tile_" + std::to_string(id));
    tile->setUserData(&item);
    tile->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    tile->setContentSize(te::Size(GalleryGrid::kCell, GalleryGrid::kCell));
    if (auto* frame = te::Sprite::createWithTexture(tileBackground_.get())) {
        frame->setPosition(gallerytile::Centre(tile));
        frame->setName("frame");
        tile->addChild(frame);
    }
    gallerytile::AddPlaceholder(tile, TileLook::Category());
    item.node = tile;
    return tile;
}

void TypeImagesPanel::FillTile(int index, te::Node* tile)
{
    Item_s& item = items_[size_t(index)];
    const int id = item.record->imageId;
    const int typeId = item.record->typeId;
    const TileLook look = TileLook::Category();
    const te::Vec2 window = gallerytile::Centre(tile) + gallerytile::kWindowOffset;
    if (HasFiles(id)) {
        gallerytile::SetPicture(tile, id, typeId, look);
        gallerytile::SetCompleted(tile, GameDB::GetInstance()->IsImageCompleted(id), look);
        gallerytile::SetProgress(tile, gallerytile::WorkPercent(id), look);
        if (typeId == NEW_PLAYER_TYPE) gallerytile::AddNewTag(tile, look);
        item.state = ITEM_CREATED;
    } else {
        // Only the missing file is asked for, once per panel.
        if (item.state == ITEM_NONE) {
            item.state = ITEM_DOWNLOADING;
            AskMissing(id);
        }
        gallerytile::ShowMark(tile, item.state == ITEM_FAILED, window);
    }
    // A half picture's art only once its files are in: until then it waits
    // grey under its mark, as every other picture does.
    if (item.state == ITEM_CREATED) gallerytile::ApplyHalfPicture(tile, id, typeId, look);
    if (awaited_ != index || item.state != ITEM_CREATED) return;
    awaited_ = -1;
    // After the grid's build step, not inside it.
    if (isVisibleInTree() && !closing_)
        runAction(te::CallFunc::create([this, index] {
            if (isVisibleInTree() && !closing_) OpenItem(index);
        }));
}

bool TypeImagesPanel::AskMissing(int imageId)
{
    te::FileUtils& files = te::FileUtils::instance();
    const bool thumbnail = !files.isFileExist(gallerytile::Thumbnail(imageId));
    const bool data = !files.isFileExist(gallerytile::DataFile(imageId));
    if (thumbnail) fetch_->AskThumbnail(imageId);
    if (data) fetch_->AskData(imageId);
    return thumbnail || data;
}

bool TypeImagesPanel::HasFiles(int imageId) const
{
    te::FileUtils& files = te::FileUtils::instance();
    return files.isFileExist(gallerytile::Thumbnail(imageId)) &&
           files.isFileExist(gallerytile::DataFile(imageId));
}

void TypeImagesPanel::OnImageDownload(int imageId)
{
    // A type may list an id twice: every tile of it is ready.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item_s& item = items_[i];
        if (item.record->imageId != imageId || item.state != ITEM_DOWNLOADING) continue;
        item.state = ITEM_READY;
        waiting_.push_back(int(i));
    }
}

void TypeImagesPanel::OnImageFailed(int imageId)
{
    for (size_t i = 0; i < items_.size(); ++i) {
        Item_s& item = items_[i];
        if (item.record->imageId != imageId || item.state != ITEM_DOWNLOADING) continue;
        item.state = ITEM_FAILED;
        if (awaited_ == int(i)) awaited_ = -1;
        if (item.node)
            gallerytile::ShowMark(item.node, true,
                                  gallerytile::Centre(item.node) + gallerytile::kWindowOffset);
    }
}

void TypeImagesPanel::RebuildWaiting()
{
    if (waiting_.empty()) return;
    if (++waitingFrames_ < kFramesPerBuild) return;
    waitingFrames_ = 0;
    const int index = waiting_.front();
    waiting_.pop_front();
    if (items_[size_t(index)].state != ITEM_READY || !grid_) return;
    // A tile out of the look-ahead is built with its files when its row comes.
    if (grid_->hasTile(index)) {
        if (pressedItem_ == index) LetGoPressed();
        items_[size_t(index)].node = nullptr;
        grid_->refreshItem(index);
    }
}

void TypeImagesPanel::OnChangedImage(int imageId)
{
    const TileLook look = TileLook::Category();
    for (Item_s& item : items_) {
        if (item.record->imageId != imageId || item.state != ITEM_CREATED || !item.node) continue;
        gallerytile::Refresh(item.node, imageId, item.record->typeId, look);
    }
}

// ---- touches

int TypeImagesPanel::ItemAtWorld(const te::Vec2& world) const
{
    if (!view_ || !grid_) return -1;
    const te::Size win = te::Director::instance().getWinSize();
    // The title bar lies over the grid's top rows: nothing under it is pressed.
    const te::Vec2 inPanel = convertToNodeSpace(world);
    if (inPanel.y >= win.height - kTitleBar) return -1;
    const te::Vec2 inGrid = grid_->convertToNodeSpace(world);
    return geometry_.ItemAt(inGrid.x, grid_->getContentSize().height - inGrid.y);
}

bool TypeImagesPanel::onTouchBegan(te::Touch* touch, te::Event*)
{
    if (!isVisibleInTree() || closing_) return false;
    LetGoPressed();
    awaited_ = -1;
    const int item = ItemAtWorld(touch->getLocation());
    if (item >= 0 && items_[size_t(item)].node) {
        pressedItem_ = item;
        items_[size_t(item)].node->setScale(kPressedScale);
    }
    return true;
}

void TypeImagesPanel::onTouchMoved(te::Touch* touch, te::Event*)
{
    if (pressedItem_ < 0) return;
    const te::Vec2 d = touch->getLocationInView() - touch->getStartLocationInView();
    if (d.length() > kReleaseDistance) LetGoPressed();
}

void TypeImagesPanel::onTouchEnded(te::Touch*, te::Event*)
{
    const int item = pressedItem_;
    LetGoPressed();
    if (item >= 0 && isVisibleInTree() && !closing_) OpenItem(item);
}

void TypeImagesPanel::onTouchCancelled(te::Touch*, te::Event*)
{
    LetGoPressed();
}

void TypeImagesPanel::LetGoPressed()
{
    if (pressedItem_ >= 0 && items_[size_t(pressedItem_)].node)
        items_[size_t(pressedItem_)].node->setScale(1.0f);
    pressedItem_ = -1;
}

void TypeImagesPanel::OpenItem(int index)
{
    const Item_s& item = items_[size_t(index)];
    const int id = item.record->imageId;
    if (item.state != ITEM_CREATED) {
        if (item.state != ITEM_FAILED) {
            // Still loading: the mark says so, and the picture opens once it is built.
            if (item.node)
                gallerytile::NudgeMark(item.node,
                                       gallerytile::Centre(item.node) + gallerytile::kWindowOffset);
            awaited_ = index;
            return;
        }
        te::messageBox(GameConfig::GetInstance()->GetText(302), "");
        // A given-up picture is asked for again; every tile of it loads once more.
        const bool asked = AskMissing(id);
        for (size_t i = 0; i < items_.size(); ++i) {
            Item_s& other = items_[i];
            if (other.record->imageId != id || other.state != ITEM_FAILED) continue;
            other.state = asked ? ITEM_DOWNLOADING : ITEM_READY;
            if (!asked) waiting_.push_back(int(i));
            if (other.node && asked)
                gallerytile::ShowMark(other.node, false,
                                      gallerytile::Centre(other.node) + gallerytile::kWindowOffset);
        }
        return;
    }
    if (!navigator_) return;
    if (GameDB::GetInstance()->GetImageFillGrids(id) < 1)
        navigator_->ShowDrawPanel(id, false);
    else
        navigator_->ShowUI(UI_DRAW_CONFIRM, id);
}

// ---- closing

void TypeImagesPanel::OnBtnBack()
{
    if (closing_) return;
    closing_ = true;
    // At once, so "more" opens a fresh panel even while this one is being removed.
    if (mainPanel_) mainPanel_->ForgetTypePanel(this);
    runAction(te::RemoveSelf::create());
}
