// Sections: creation · page layout · following the page · frame tick · queries.
#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "dialogs/HostServices.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryKeys.h"
#include "galleries/PictureFetch.h"
#include "galleries/StripTitleColour.h"
#include "galleries/TypeImagesPanel.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Room for the main menu below the last strip.
constexpr float kPageBottom = 120;
constexpr float kTitleGap = 25;  // strip top to title
constexpr float kTitleBand = 60; // title to the next strip (or the carousel)
constexpr float kCarouselGap = 20;
constexpr float kCarouselBand = 280;
// The search field over the carousel.
constexpr float kSearchBand = 100;
constexpr float kSearchHeight = 70;
constexpr int kSearchHintTextId = 980;
// A strip this many window heights off the visible page keeps no tiles.
constexpr float kParkHeights = 2;

} // namespace

// ---- creation

MainPanel* MainPanel::create(ScreenNavigator* navigator, HostServices* services)
{
    return create(navigator, services, Sources{});
}

MainPanel* MainPanel::create(ScreenNavigator* navigator, HostServices* services, Sources sources)
{
    auto* panel = new MainPanel();
    panel->navigator_ = navigator;
    panel->services_ = services;
    panel->sources_ = std::move(sources);
    return te::initAutoreleased(panel);
}

MainPanel::MainPanel() = default;

MainPanel::~MainPanel() = default;

bool MainPanel::init()
{
    if (!te::Node::init()) return false;
    if (!sources_.fetch) sources_.fetch = &PictureFetch::Downloader();
    if (!sources_.isPackaged)
        sources_.isPackaged = [](int id) { return GameConfig::GetInstance()->IsPackagedImage(id); };
    tileBackground_ = te::TextureCache::instance().addImage("res/image_bg.png");
    listening_.start(
        *sources_.fetch, this, [this](int id) { OnImageDownload(id); },
        [this](int id) { OnImageFailed(id); });

    GameConfig* config = GameConfig::GetInstance();
    config->LoadImagesTypeCnf();
    config->LoadImagesCnf();
    BuildPage();
    scheduleUpdate();
    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (!isVisibleInTree()) return;
        const auto* key = static_cast<te::EventKeyboard*>(event);
        if (code == te::KeyCode::Slash || (code == te::letterKey('F') && key->hasModifier(te::KeyModCtrl))) {
            event->stopPropagation();
            ShowSearch();
            return;
        }
        if (gallerykeys::Handle(code, page_, StripUnderPointer())) event->stopPropagation();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

te::ui::ScrollView* MainPanel::StripUnderPointer() const
{
    te::Vec2 world;
    if (!gallerykeys::PointerWorld(world)) return nullptr;
    for (const Strip& strip : strips_) {
        if (!strip.view || !strip.view->isVisibleInTree()) continue;
        const te::Vec2 p = strip.view->convertToNodeSpace(world);
        const te::Size s = strip.view->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) return strip.view;
    }
    return nullptr;
}

void MainPanel::onExit()
{
    listening_.stop();
    TabPanel::onExit();
}

// ---- page layout

void MainPanel::BuildPage()
{
    const te::Size win = te::Director::instance().getWinSize();
    setContentSize(win);
    addChild(te::ColorLayer::create(te::Color4B(255, 255, 255, 255), win.width, win.height));

    page_ = te::ui::ScrollView::create();
    page_->setName("home");
    page_->setDirection(te::ui::ScrollView::Direction::VERTICAL);
    page_->setBounceEnabled(true);
    page_->setContentSize(win);
    page_->setScrollBarEnabled(false);
    page_->setTouchEnabled(false);
    addChild(page_);

    // The types that get a strip, top first: each id once, and only with pictures.
    GameConfig* config = GameConfig::GetInstance();
    std::vector<const ImagesType_s*> shown;
    std::set<int> seen;
    for (const ImagesType_s& type : config->GetTypes()) {
        if (!seen.insert(type.typeId).second) continue;
        if (config->GetImagesOfType(type.typeId).empty()) continue;
        shown.push_back(&type);
    }

    // Laid out from the bottom up, so the first type ends at the top.
    strips_.resize(shown.size());
    float y = kPageBottom;
    std::vector<float> stripY(shown.size()), titleY(shown.size());
    for (size_t k = shown.size(); k-- > 0;) {
        const int rows = std::clamp(shown[k]->homeRows, 1, kMaxRows);
        stripY[k] = y;
        y += rows * kCellSize + kTitleGap;
        titleY[k] = y;
        y += kTitleBand;
    }
    const float carouselY = y + kCarouselGap;
    y += kCarouselBand;
    const float searchY = y + kSearchBand * 0.5f;
    y += kSearchBand;
    const float pageHeight = y;
    page_->setInnerContainerSize(te::Size(win.width, pageHeight));

    // Strips the first view is far from are built parked, so they make no tile.
    for (size_t k = 0; k < shown.size(); ++k) {
        Strip& strip = strips_[k];
        strip.typeId = shown[k]->typeId;
        strip.rows = std::clamp(shown[k]->homeRows, 1, kMaxRows);
        strip.y = stripY[k];
        const float bottomInView = stripY[k] + win.height - pageHeight;
        const float top = bottomInView + strip.rows * kCellSize;
        strip.parked = top < -kParkHeights * win.height || bottomInView > (1 + kParkHeights) * win.height;
        AddStrip(strip, *shown[k], stripY[k], win.width);
        AddTitle(strip, *shown[k], titleY[k], win.width);
    }
    for (size_t k = 0; k < strips_.size(); ++k)
        for (size_t i = 0; i < strips_[k].items.size(); ++i)
            placesOf_[int(strips_[k].items[i].record->imageId)].push_back({strips_[k].typeId, int(i)});

    AddSearchField(searchY, win.width);
    AddCarousel(carouselY, win.width);
    if (services_ && services_->IsShowAdBanner()) AddFeaturedPage(win.width);
    UpdateBannerPageView();
    UpdateBannerImage();

    page_->addMovedListener([this](te::ui::ScrollView*) { OnPageMoved(); });
    page_->jumpToTop();
    FollowPage();

    auto* touch = te::TouchListenerOneByOne::create(this, &MainPanel::onTouchBegan, &MainPanel::onTouchMoved,
                                                    &MainPanel::onTouchEnded, &MainPanel::onTouchCancelled);
    touch->setSwallowTouches(true);
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touch, this);
    touchListener_ = touch;
}

void MainPanel::AddStrip(Strip& strip, const ImagesType_s& type, float y, float width)
{
    for (const Image_s& record : GameConfig::GetInstance()->GetImagesOfType(type.typeId))
        strip.items.push_back(Item_s{&record, nullptr, ITEM_NONE});

    auto* view = te::ui::ScrollView::create();
    view->setName("strip_" + std::to_string(type.typeId));
    view->setTag(type.typeId);
    view->setBounceEnabled(true);
    view->setContentSize(te::Size(width, strip.rows * kCellSize));
    view->setScrollBarEnabled(false);
    view->setTouchEnabled(false);
    // The panel feeds the strip; its begin must not reach the page a second time.
    view->setPropagateTouchEvents(false);
    view->setPosition(0, y);
    page_->addChild(view);
    strip.view = view;

    te::ui::TileGridDef def;
    def.layout.flow = te::ui::TileFlow::Columns;
    def.layout.cellWidth = def.layout.cellHeight = kCellSize;
    def.layout.stripRows = strip.rows;
    def.itemCount = int(strip.items.size());
    // Columns up to four right of the leftmost visible one are wanted.
    def.lookAhead = std::max(kLookAheadColumns * kCellSize - width, kCellSize * 0.5f);
    def.releaseDistance = kReleaseColumns * kCellSize;
    def.budget.framesPerStep = kFramesPerBuild;
    def.budget.tilesPerStep = 1;
    def.budget.firstScreenAtOnce = true;
    const int typeId = type.typeId;
    def.createTile = [this, typeId](int item) -> te::Node* {
        Strip* s = FindStrip(typeId);
        return s ? CreateTile(*s, item) : nullptr;
    };
    def.fillTile = [this, typeId](int item, te::Node* tile) {
        if (Strip* s = FindStrip(typeId)) FillTile(*s, item, tile);
    };
    def.releaseTile = [this, typeId](int item, te::Node* tile) {
        if (Strip* s = FindStrip(typeId)) ReleaseTile(*s, item, tile);
    };
    strip.grid = te::ui::TileGrid::create(view, std::move(def));
}

void MainPanel::AddTitle(Strip& strip, const ImagesType_s& type, float y, float width)
{
    auto* title = te::Node::create();
    title->setName("title_" + std::to_string(type.typeId));
    title->setPosition(45, y);
    char icon[40];
    std::snprintf(icon, sizeof icon, "res/type_icon_%d.png", type.titleTextId);
    if (te::FileUtils::instance().isFileExist(icon))
        if (auto* sprite = te::Sprite::create(icon)) title->addChild(sprite);
    const std::string& text = GameConfig::GetInstance()->GetText(type.titleTextId);
    auto* label = te::Label::createWithSystemFont(text == "null" ? type.name : text, "", 32);
    label->setTextColor(striptitle::Colour(type.titleTextId));
    label->setAnchorPoint(te::Vec2(0, 0.5f));
    label->setPosition(40, 0);
    title->addChild(label);
    page_->addChild(title);
    strip.title = title;

    auto* more = te::ui::Text::create(GameConfig::GetInstance()->GetText(31), "", 24);
    more->setName("more_" + std::to_string(type.typeId));
    more->setTag(type.typeId);
    more->setAnchorPoint(te::Vec2(1, 0.5f));
    more->setTextColor(striptitle::Colour(type.titleTextId));
    more->setPosition(width - 15, y);
    more->setTouchEnabled(true);
    more->setPropagateTouchEvents(false);
    const int typeId = type.typeId;
    more->addClickEventListener([this, typeId](te::Ref*) { ShowAllImagesWithType(typeId); });
    page_->addChild(more);
}

// ---- following the page

void MainPanel::OnPageMoved()
{
    // The page cannot be pulled down past its top; its bottom end still bounces.
    const float top = page_->getContentSize().height - page_->getInnerContainerSize().height;
    te::Vec2 p = page_->getInnerContainerPosition();
    if (p.y <= top && p.y != top) {
        p.y = top;
        page_->setInnerContainerPosition(p);
    }
    FollowPage();
}

void MainPanel::FollowPage()
{
    const float h = page_->getContentSize().height;
    const float containerY = page_->getInnerContainerPosition().y;
    for (Strip& strip : strips_) {
        const float bottom = containerY + strip.y;
        const float top = bottom + strip.rows * kCellSize;
        strip.view->setVisible(top > 0 && bottom < h);
        const bool park = top < -kParkHeights * h || bottom > (1 + kParkHeights) * h;
        if (park == strip.parked) continue;
        strip.parked = park;
        // Parked, every tile goes and none is made; back in range, the grid asks again.
        strip.grid->releaseAll();
    }
}

// ---- frame tick

void MainPanel::update(float dt)
{
    AutoScorllTopBanner(dt);
    RebuildWaiting();
}

void MainPanel::ShowAllImagesWithType(int typeId)
{
    if (typePanel_) return;
    TypeImagesPanel* panel = TypeImagesPanel::create(navigator_, sources_.fetch);
    if (!panel) return;
    typePanel_ = panel;
    panel->InitWithImageType(typeId, this);
    addChild(panel, 2);
}

void MainPanel::AddSearchField(float y, float width)
{
    // It only looks like a field here: a tap opens the search, whose own field types.
    searchField_ = te::ui::TextField::create(te::Size(width - 80, kSearchHeight),
                                             GameConfig::GetInstance()->GetText(kSearchHintTextId), 32);
    searchField_->setName("search_field");
    searchField_->setPosition(width * 0.5f, y);
    searchField_->addClickEventListener([this](te::Ref*) { ShowSearch(); });
    page_->addChild(searchField_);
}

void MainPanel::ShowSearch()
{
    if (typePanel_) {
        // Already searching: the key goes back to the field.
        if (typePanel_->IsSearch()) typePanel_->GetSearchField()->focus();
        return;
    }
    TypeImagesPanel* panel = TypeImagesPanel::create(navigator_, sources_.fetch);
    if (!panel) return;
    typePanel_ = panel;
    addChild(panel, 2);
    panel->InitWithSearch(this);
}

void MainPanel::ForgetTypePanel(TypeImagesPanel* panel)
{
    if (typePanel_ == panel) typePanel_ = nullptr;
}

// ---- queries

MainPanel::Strip* MainPanel::FindStrip(int typeId)
{
    for (Strip& s : strips_)
        if (s.typeId == typeId) return &s;
    return nullptr;
}

const MainPanel::Strip* MainPanel::FindStrip(int typeId) const
{
    for (const Strip& s : strips_)
        if (s.typeId == typeId) return &s;
    return nullptr;
}

te::ui::ScrollView* MainPanel::GetStrip(int typeId) const
{
    const Strip* s = FindStrip(typeId);
    return s ? s->view : nullptr;
}

te::ui::TileGrid* MainPanel::GetGrid(int typeId) const
{
    const Strip* s = FindStrip(typeId);
    return s ? s->grid : nullptr;
}

const std::vector<MainPanel::Item_s>* MainPanel::GetItems(int typeId) const
{
    const Strip* s = FindStrip(typeId);
    return s ? &s->items : nullptr;
}

std::vector<int> MainPanel::GetStripTypes() const
{
    std::vector<int> types;
    for (const Strip& s : strips_) types.push_back(s.typeId);
    return types;
}

size_t MainPanel::LiveTileCount() const
{
    size_t n = 0;
    for (const Strip& s : strips_) n += s.grid->liveTileCount();
    return n;
}
