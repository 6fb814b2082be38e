// TypeImagesPanel: every picture of one type, opened over the home gallery
// by its "more" link — a title bar with a back button over a vertically
// scrolling grid of large tiles.
//
// Tiles come lazily from the engine's tile grid: a frame and a grey
// placeholder the moment a row meets the window or the row beyond it, the
// pictures one every fifth frame (the first screen's at once). A picture is
// built once both of its files are on the device; until then its tile shows
// the loading mark and the missing file is asked for (a retry mark once it
// is given up). A tap on a loading tile nudges its mark and opens the
// picture once built, unless the player touched something else meanwhile.
// Tiles stay once built (a type holds a few hundred pictures at most).
//
// The same panel is the home gallery's search: the bar holds a search field
// in place of the title, and the grid shows what the query finds, best first,
// as the player types (TypeImagesSearch.cpp).
#pragma once

#include "content/CatalogueRecords.h"
#include "content/PictureSearch.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "galleries/FetchListening.h"
#include "galleries/GalleryGrid.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace te {
class Touch;
class Event;
class Texture;
class Label;
namespace ui {
class ScrollView;
class TextField;
class TileGrid;
} // namespace ui
} // namespace te

class MainPanel;
class PictureFetch;
class ScreenNavigator;

class TypeImagesPanel : public te::Node
{
public:
    enum ItemState : int {
        ITEM_NONE = 0,        // no tile yet
        ITEM_READY = 1,       // files on the device, picture not built yet
        ITEM_CREATED = 2,     // picture built
        ITEM_DOWNLOADING = 3, // a missing file was asked for
        ITEM_FAILED = 4,      // a missing file was given up; a tap asks again
    };
    struct Item_s
    {
        const Image_s* record = nullptr; // the catalogue's record, not owned
        te::Node* node = nullptr;        // the tile once made
        int state = ITEM_NONE;
    };

    static constexpr float kTitleBar = 90;
    static constexpr int kFramesPerBuild = 5;
    static constexpr float kReleaseDistance = 5; // points after which a press is let go

    // fetch: where missing files are asked for (the home gallery's).
    static TypeImagesPanel* create(ScreenNavigator* navigator, PictureFetch* fetch);
    TypeImagesPanel();
    ~TypeImagesPanel() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    void InitWithImageType(int typeId, MainPanel* mainPanel);
    // The search: every picture of the catalogue, none shown until the
    // player types; the field takes the focus at once.
    void InitWithSearch(MainPanel* mainPanel);
    // Shows what the query finds, as if it had been typed.
    void Search(const std::string& query);
    bool IsSearch() const { return field_ != nullptr; }
    te::ui::TextField* GetSearchField() const { return field_; }
    // The line under the bar: what to type, or that nothing was found.
    te::Label* GetSearchNote() const { return note_; }
    void OnBtnBack();
    void OnChangedImage(int imageId);
    void OnImageDownload(int imageId);
    void OnImageFailed(int imageId);
    // The item a tap while loading will open once built; -1 when none.
    int GetAwaited() const { return awaited_; }

    // What the panel shows, for tests and tools.
    const GalleryGrid& GetGeometry() const { return geometry_; }
    const std::vector<Item_s>& GetItems() const { return items_; }
    te::ui::ScrollView* GetView() const { return view_; }
    te::ui::TileGrid* GetGrid() const { return grid_; }
    te::Label* GetTitle() const { return title_; }
    // The item a window point (y up, design points) presses; -1 for none.
    int ItemAtWorld(const te::Vec2& world) const;

private:
    // Lays the grid out for items_, from the top; the first call makes it.
    void ShowItems();
    void OnQueryChanged();
    bool OnSearchKey(te::KeyCode code, te::Event* event);
    te::Node* CreateTile(int item);
    void FillTile(int item, te::Node* tile);
    // Asks for the files that are missing; false when none is.
    bool AskMissing(int imageId);
    bool HasFiles(int imageId) const;
    void RebuildWaiting();
    void OpenItem(int item);
    void LetGoPressed();
    bool onTouchBegan(te::Touch* touch, te::Event* event);
    void onTouchMoved(te::Touch* touch, te::Event* event);
    void onTouchEnded(te::Touch* touch, te::Event* event);
    void onTouchCancelled(te::Touch* touch, te::Event* event);

    ScreenNavigator* navigator_ = nullptr;
    PictureFetch* fetch_ = nullptr;
    FetchListening listening_;
    bool closing_ = false;
    MainPanel* mainPanel_ = nullptr;
    GalleryGrid geometry_;
    te::RefPtr<te::Texture> tileBackground_;
    te::Label* title_ = nullptr;
    te::ui::ScrollView* view_ = nullptr;
    te::ui::TileGrid* grid_ = nullptr;
    std::vector<Item_s> items_; // catalogue order
    std::deque<int> waiting_;   // downloaded items waiting for their build
    int waitingFrames_ = 0;
    int pressedItem_ = -1;
    int awaited_ = -1;

    // The search.
    te::ui::TextField* field_ = nullptr;
    te::Label* note_ = nullptr;
    PictureSearch search_;
    std::unordered_map<int, const Image_s*> records_; // every searched picture by id
    std::vector<int> found_;
};
