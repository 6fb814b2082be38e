// MainPanel: the home tab. One vertically scrolling page: a carousel at the
// top (the featured picture, when the host shows it), then one sideways
// strip of picture tiles per picture type, each under its title and a "more"
// link to the category gallery. Over the carousel a search field opens the
// search (the category gallery's panel in its search form); so do the keys
// "/" and Ctrl+F.
//
// Tiles are built lazily by a tile grid per strip: down a column, then the
// next column to the right, a few columns ahead of the visible ones. A tile
// shows its frame and a grey placeholder the moment its column is wanted;
// its picture comes one tile every fifth frame while tiles wait. A tile whose
// picture files are not on the device asks the downloader for them and shows
// a pulsing mark until they are in (or a retry mark once they are given up);
// a tap on it while it loads nudges the mark and opens the picture when it is
// built, if the player is still there. Tiles far from the view, sideways or
// down the page, are released with their textures and built again when they
// come back.
//
// Sections of the sources: MainPanel.cpp (page layout, frame tick),
// MainPanelTiles.cpp (tiles, downloads, refreshes), MainPanelTouch.cpp
// (touches), MainPanelBanner.cpp (carousel and featured page).
#pragma once

#include "content/CatalogueRecords.h"
#include "dialogs/TabPanel.h"
#include "engine/core/Ref.h"
#include "galleries/FetchListening.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace te {
class Touch;
class Event;
class Texture;
class TouchListenerOneByOne;
namespace ui {
class PageView;
class ScrollView;
class TextField;
class TileGrid;
} // namespace ui
} // namespace te

class HostServices;
class PictureFetch;
class ScreenNavigator;
class TypeImagesPanel;

class MainPanel : public TabPanel
{
public:
    enum ItemState : int {
        ITEM_NONE = 0,        // no tile yet
        ITEM_READY = 1,       // files on the device, picture not in (queued or released)
        ITEM_CREATED = 2,     // picture built
        ITEM_DOWNLOADING = 3, // a missing file was asked for
        ITEM_FAILED = 4,      // a missing file was given up; a tap asks again
    };
    struct Item_s
    {
        const Image_s* record = nullptr; // the catalogue's record, not owned
        te::Node* node = nullptr;        // the tile while it is built
        int state = ITEM_NONE;
    };

    // Where the panel gets its pictures; the defaults are the game's.
    struct Sources
    {
        PictureFetch* fetch = nullptr;       // the content downloader
        std::function<bool(int)> isPackaged; // whether the packaged table lists the id
    };

    static constexpr float kCellSize = 280;
    static constexpr int kLookAheadColumns = 4;
    static constexpr int kReleaseColumns = 8;
    static constexpr int kFramesPerBuild = 5;
    static constexpr int kMaxRows = 4;
    static constexpr float kDecideDistance = 3;  // points before a drag picks its direction
    static constexpr float kReleaseDistance = 5; // points after which a press is let go
    static constexpr float kBannerSeconds = 10;
    static constexpr int kFeaturedTag = 1;

    // services: whether the host shows the featured page.
    static MainPanel* create(ScreenNavigator* navigator, HostServices* services);
    static MainPanel* create(ScreenNavigator* navigator, HostServices* services, Sources sources);
    MainPanel();
    ~MainPanel() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    void OnChangedImage(int imageId) override;
    void RemoveImage(int imageId) override;
    // Opens the category gallery over the page; nothing while one is open.
    void ShowAllImagesWithType(int typeId);
    // The category gallery is closing: the next "more" opens a fresh one.
    void ForgetTypePanel(TypeImagesPanel* panel);
    TypeImagesPanel* GetTypePanel() const { return typePanel_; }
    // Opens the search over the page with its field focused; while one is
    // open, focuses its field.
    void ShowSearch();
    void OnClickTopBaner(int tag);
    // The downloader's word: both files of a picture are in / one was given up.
    void OnImageDownload(int imageId);
    void OnImageFailed(int imageId);

    // What the page shows, for tests and tools.
    te::ui::ScrollView* GetPage() const { return page_; }
    te::ui::ScrollView* GetStrip(int typeId) const;
    // The strip the pointer is over, for the sideways keys; null when none.
    te::ui::ScrollView* StripUnderPointer() const;
    te::ui::TileGrid* GetGrid(int typeId) const;
    const std::vector<Item_s>* GetItems(int typeId) const;
    // The strips' type ids, top to bottom.
    std::vector<int> GetStripTypes() const;
    te::ui::PageView* GetCarousel() const { return carousel_; }
    int GetFeaturedId() const { return featuredId_; }
    te::Node* GetFeaturedHolder() const { return holder_; }
    // The tile grids' live tiles.
    size_t LiveTileCount() const;
    // The tile a tap while loading will open once built; type -1 when none.
    int AwaitedType() const { return awaited_.typeId; }
    int AwaitedItem() const { return awaited_.item; }

private:
    struct Strip
    {
        int typeId = 0;
        int rows = 1;
        float y = 0; // bottom edge in the page's inner container
        te::ui::ScrollView* view = nullptr;
        te::ui::TileGrid* grid = nullptr;
        te::Node* title = nullptr;
        std::vector<Item_s> items;
        bool parked = false; // far down the page: no tiles
    };
    struct Place
    {
        int typeId;
        int item;
    };

    // MainPanel.cpp
    void BuildPage();
    void AddStrip(Strip& strip, const ImagesType_s& type, float y, float width);
    void AddTitle(Strip& strip, const ImagesType_s& type, float y, float width);
    void AddSearchField(float y, float width);
    void OnPageMoved();
    // Shows, hides, parks and unparks strips for the page's offset.
    void FollowPage();
    Strip* FindStrip(int typeId);
    const Strip* FindStrip(int typeId) const;

    // MainPanelTiles.cpp
    // The frame and placeholder at once; the picture, or the asks, at the build pace.
    te::Node* CreateTile(Strip& strip, int item);
    void FillTile(Strip& strip, int item, te::Node* tile);
    void ReleaseTile(Strip& strip, int item, te::Node* tile);
    void AddPicture(te::Node* tile, const Item_s& item);
    void ApplyHalfPicture(te::Node* tile, int imageId);
    // Opens the tile a tap asked for while it loaded, once it is built.
    void OpenWhenBuilt(Strip& strip, int item);
    bool HasFiles(int imageId) const;
    // Asks for the files that are missing; false when none is.
    bool AskMissing(int imageId);
    void RebuildWaiting();

    // MainPanelTouch.cpp
    bool onTouchBegan(te::Touch* touch, te::Event* event);
    void onTouchMoved(te::Touch* touch, te::Event* event);
    void onTouchEnded(te::Touch* touch, te::Event* event);
    void onTouchCancelled(te::Touch* touch, te::Event* event);
    void FinishTouch(te::Touch* touch, te::Event* event, bool cancelled);
    void LetGoPressed();
    void OpenItem(Strip& strip, int item);
    void OpenPicture(int imageId);

    // MainPanelBanner.cpp
    void AddCarousel(float y, float width);
    void AddFeaturedPage(float width);
    void UpdateBannerPageView();
    void UpdateBannerImage();
    void AutoScorllTopBanner(float dt);

    ScreenNavigator* navigator_ = nullptr;
    HostServices* services_ = nullptr;
    Sources sources_;
    TypeImagesPanel* typePanel_ = nullptr; // a child while open
    FetchListening listening_;
    te::RefPtr<te::Texture> tileBackground_;
    te::ui::ScrollView* page_ = nullptr;
    te::ui::TextField* searchField_ = nullptr;
    std::vector<Strip> strips_; // top to bottom
    // Every place a picture is shown: showcase pictures are in two strips.
    std::unordered_map<int, std::vector<Place>> placesOf_;
    // Downloaded pictures whose tiles are rebuilt at the build pace.
    std::deque<Place> waiting_;
    int waitingFrames_ = 0;

    // The touch in progress.
    te::TouchListenerOneByOne* touchListener_ = nullptr;
    int touchMode_ = 0; // 0 undecided, 1 sideways (the strip), 2 up and down (the page)
    bool pageTook_ = false;
    Strip* touchedStrip_ = nullptr;
    int pressedItem_ = -1;
    te::Node* pressedNode_ = nullptr;
    // The loading tile the last tap asked for (type -1: none); any other
    // touch, or the tile leaving, forgets it.
    Place awaited_{-1, -1};
    bool refreshing_ = false; // the panel itself is rebuilding a tile

    te::ui::PageView* carousel_ = nullptr;
    te::Node* holder_ = nullptr;
    int featuredId_ = 0;
    bool featuredFailed_ = false;
    float bannerTimer_ = 0;
    bool bannerHold_ = true;
};
