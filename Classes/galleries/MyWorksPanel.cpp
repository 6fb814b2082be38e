// Sections: creation · the list and its layout · tiles · notifications and taps.
#include "galleries/MyWorksPanel.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenNavigator.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryKeys.h"
#include "galleries/GalleryTile.h"
#include "galleries/PictureFetch.h"

#include <unordered_set>

// ---- creation

MyWorksPanel* MyWorksPanel::create(ScreenNavigator* navigator)
{
    return create(navigator, nullptr);
}

MyWorksPanel* MyWorksPanel::create(ScreenNavigator* navigator, PictureFetch* fetch)
{
    auto* panel = new MyWorksPanel();
    panel->navigator_ = navigator;
    panel->fetch_ = fetch;
    return te::initAutoreleased(panel);
}

MyWorksPanel::~MyWorksPanel() = default;

bool MyWorksPanel::init()
{
    if (!te::Node::init()) return false;
    if (!fetch_) fetch_ = &PictureFetch::Downloader();
    setName("works");
    listening_.start(
        *fetch_, this, [this](int id) { OnImageDownload(id); }, [](int) {});

    const te::Size win = te::Director::instance().getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));

    geometry_ = GalleryGrid::Works(win.width, ViewHeight(), 0);
    view_ = te::ui::ScrollView::create();
    view_->setName("works_grid");
    view_->setDirection(te::ui::ScrollView::Direction::VERTICAL);
    view_->setBounceEnabled(true);
    view_->setContentSize(te::Size(geometry_.viewWidth, ViewHeight()));
    view_->setScrollBarEnabled(false);
    addChild(view_);
    filterBar_ = WorksFilterBar::create(win.width, [this](WorksFilter filter) { SetFilter(filter); });
    filterBar_->setPosition(0, ViewHeight());
    addChild(filterBar_, 2);

    te::ui::TileGridDef def;
    def.layout = geometry_.Layout();
    def.lookAhead = GalleryGrid::kCell;
    def.releaseDistance = kReleaseScreens * win.height;
    // The rows wanted are built in the frame they are wanted.
    def.budget.framesPerStep = 1;
    def.budget.tilesPerStep = 1 << 12;
    def.budget.firstScreenAtOnce = true;
    def.createTile = [this](int index) { return CreateTile(index); };
    def.releaseTile = [this](int index, te::Node* tile) { ReleaseTile(index, tile); };
    def.containerMoved = [this](te::ui::ScrollView*) { moved_ = true; };
    grid_ = te::ui::TileGrid::create(view_, std::move(def));
    ReSortWorksNode();
    view_->jumpToTop();
    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (isVisibleInTree() && gallerykeys::Handle(code, view_, nullptr)) event->stopPropagation();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MyWorksPanel::onExit()
{
    listening_.stop();
    TabPanel::onExit();
}

void MyWorksPanel::open()
{
    TabPanel::open();
    ReSortWorksNode();
    view_->jumpToTop();
}

// ---- the list and its layout

void MyWorksPanel::ReSortWorksNode()
{
    std::vector<int> ids;
    std::unordered_map<int, int> indexOf;
    std::unordered_set<int> seen;
    for (const Works_s& work : GameDB::GetInstance()->GetWorksList()) {
        // Look-ups find an id's first record; a later duplicate is not a second work.
        if (!seen.insert(work.imageId).second) continue;
        if (!WorksFilterShows(filter_, work.filledGrids, work.totalGrids)) continue;
        indexOf[work.imageId] = int(ids.size());
        ids.push_back(work.imageId);
    }
    const std::vector<int> old = std::move(ids_);
    ids_ = std::move(ids);
    indexOf_ = std::move(indexOf);
    const te::Size win = te::Director::instance().getWinSize();
    geometry_ = GalleryGrid::Works(win.width, ViewHeight(), int(ids_.size()));
    // Tiles follow their ids; an id that left the list loses its tile. The
    // grid keeps the distance from the top where it still fits.
    grid_->remapItems(int(ids_.size()), [this, &old](int oldIndex) {
        if (oldIndex < 0 || oldIndex >= int(old.size())) return -1;
        auto it = indexOf_.find(old[size_t(oldIndex)]);
        return it == indexOf_.end() ? -1 : it->second;
    });
    UpdateEmptyState();
}

float MyWorksPanel::ViewHeight() const
{
    return te::Director::instance().getWinSize().height - WorksFilterBar::kHeight;
}

void MyWorksPanel::SetFilter(WorksFilter filter)
{
    if (filterBar_ && filterBar_->Get() != filter) filterBar_->Set(filter);
    if (filter == filter_) return;
    filter_ = filter;
    ReSortWorksNode();
    view_->jumpToTop();
}

void MyWorksPanel::UpdateEmptyState()
{
    const te::Size win = te::Director::instance().getWinSize();
    // No works at all, or none under the filter: each says so in its own words.
    const bool none = GameDB::GetInstance()->GetWorksList().empty() || filter_ == WorksFilter::All;
    const int textId = none ? 28 : filter_ == WorksFilter::InProgress ? 923 : 924;
    if (emptyIcon_ && (ids_.empty() ? textId != emptyTextId_ : true)) {
        removeChild(emptyIcon_);
        removeChild(emptyText_);
        emptyIcon_ = emptyText_ = nullptr;
    }
    if (ids_.empty() && !emptyIcon_) {
        emptyTextId_ = textId;
        // On the panel, not the grid: it stays put while the empty grid bounces.
        emptyIcon_ = te::Sprite::create("res/ui_empty_works_icon.png");
        if (!emptyIcon_) emptyIcon_ = te::Node::create();
        emptyIcon_->setName("empty_icon");
        emptyIcon_->setPosition(win.width * 0.5f, win.height * 0.5f + 100);
        addChild(emptyIcon_, 1);
        auto* text = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(textId), "", 30,
                                                     te::Size(640, 0), te::TextHAlignment::Center,
                                                     te::TextVAlignment::Center);
        text->setName("empty_text");
        text->setTextColor(te::Color4B(5, 5, 5, 255));
        text->setAnchorPoint(te::Vec2(0.5f, 0.5f));
        text->setPosition(win.width * 0.5f, win.height * 0.5f - 100);
        addChild(text, 1);
        emptyText_ = text;
    }
}

// ---- tiles

te::Node* MyWorksPanel::GetTile(int imageId) const
{
    auto it = indexOf_.find(imageId);
    return it == indexOf_.end() ? nullptr : grid_->tileOf(it->second);
}

te::Node* MyWorksPanel::AddWorksNode(int imageId)
{
    auto it = indexOf_.find(imageId);
    if (it == indexOf_.end()) return nullptr;
    // An id with a tile keeps it: a second node would lie unplaced under the first.
    if (te::Node* tile = grid_->tileOf(it->second)) return tile;
    grid_->refreshItem(it->second);
    return grid_->tileOf(it->second);
}

te::Node* MyWorksPanel::CreateTile(int index)
{
    if (index < 0 || index >= int(ids_.size())) return nullptr;
    const int id = ids_[size_t(index)];
    auto* frame = te::ui::ImageView::create("res/image_bg1.png");
    frame->setName("work_" + std::to_string(id));
    frame->setTag(id);
    frame->setTouchEnabled(true);
    frame->setSwallowTouches(false);
    frame->addClickEventListener([this](te::Ref* sender) {
        if (auto* node = dynamic_cast<te::Node*>(sender)) OnClickWorks(node->getTag());
    });
    frame->addTouchEventListener([this](te::Ref*, te::ui::Widget::TouchEventType type) {
        if (type == te::ui::Widget::TouchEventType::BEGAN) moved_ = false;
    });

    const int typeId = GameConfig::GetInstance()->GetImageType(id);
    const TileLook look = TileLook::Works();
    const bool shown = gallerytile::SetPicture(frame, id, typeId, look);
    gallerytile::SetCompleted(frame, GameDB::GetInstance()->IsImageCompleted(id), look);
    gallerytile::SetProgress(frame, gallerytile::WorkPercent(id), look);
    te::FileUtils& files = te::FileUtils::instance();
    if (!shown && !files.isFileExist(gallerytile::WorksImage(id)) &&
        !files.isFileExist(gallerytile::Thumbnail(id))) {
        // Restarted before its preview ever came: ask for it (and the data
        // file the ready word waits for), and fill in when it is in.
        fetch_->AskThumbnail(id);
        if (!files.isFileExist(gallerytile::DataFile(id))) fetch_->AskData(id);
    }
    return frame;
}

void MyWorksPanel::ReleaseTile(int, te::Node* tile)
{
    if (tile) gallerytile::DropPictureTexture(tile);
}

// ---- notifications and taps

void MyWorksPanel::OnChangedImage(int imageId)
{
    ReSortWorksNode();
    auto it = indexOf_.find(imageId);
    // A built tile shows the new works image and mark; an unbuilt one will when its row comes.
    if (it != indexOf_.end() && grid_->hasTile(it->second)) grid_->refreshItem(it->second);
}

void MyWorksPanel::RemoveImage(int imageId)
{
    (void)imageId; // the list no longer holds it: the re-sort drops its tile
    ReSortWorksNode();
}

void MyWorksPanel::OnImageDownload(int imageId)
{
    auto it = indexOf_.find(imageId);
    if (it != indexOf_.end() && grid_->hasTile(it->second)) grid_->refreshItem(it->second);
}

void MyWorksPanel::OnClickWorks(int imageId)
{
    // A tap that ends a drag of the grid opens nothing.
    if (moved_ || !navigator_ || !isVisibleInTree()) return;
    if (GameDB::GetInstance()->GetImageFillGrids(imageId) <= 0)
        navigator_->ShowDrawPanel(imageId, false);
    else
        navigator_->ShowUI(UI_DRAW_CONFIRM, imageId);
}
