// MyWorksPanel: the works tab. Every catalogue picture the player has
// started, most recently changed first (the player database's works list,
// one tile per id), as a grid of tiles showing the player's own progress.
// A tap continues the work: straight onto the board when nothing is filled
// (a restarted work), else through the work dialog.
//
// A filter bar over the grid narrows the list to the works in progress or
// the finished ones; each tile shows its progress from the database's counts.
//
// Tiles are lazy: only the rows meeting the view and one row on each side
// are built, on opening and on every move; tiles more than two screens away
// go with their textures. A tile's place comes from its index in the list,
// so a re-sort moves the tiles there are and builds only newly shown ones.
#pragma once

#include "dialogs/TabPanel.h"
#include "galleries/FetchListening.h"
#include "galleries/GalleryGrid.h"
#include "galleries/WorksFilterBar.h"

#include <unordered_map>
#include <vector>

namespace te::ui {
class ScrollView;
class TileGrid;
} // namespace te::ui

class PictureFetch;
class ScreenNavigator;

class MyWorksPanel : public TabPanel
{
public:
    static constexpr float kReleaseScreens = 2;

    static MyWorksPanel* create(ScreenNavigator* navigator);
    // fetch: where a missing thumbnail is asked for; the game's downloader when null.
    static MyWorksPanel* create(ScreenNavigator* navigator, PictureFetch* fetch);
    ~MyWorksPanel() override;
    bool init() override;
    void onExit() override;

    // Shows the panel at the top of the list, laid out afresh.
    void open() override;
    void OnChangedImage(int imageId) override;
    void RemoveImage(int imageId) override;

    // The tile of a listed id, built now if it has none; null for an id not in the list.
    te::Node* AddWorksNode(int imageId);
    // Lays the tiles out in the works list's order and updates the empty state.
    void ReSortWorksNode();
    void OnClickWorks(int imageId);
    // Narrows the list and lays it out from the top; the bar shows it.
    void SetFilter(WorksFilter filter);
    WorksFilter GetFilter() const { return filter_; }
    WorksFilterBar* GetFilterBar() const { return filterBar_; }
    // The downloader's word: both files of a picture are in.
    void OnImageDownload(int imageId);

    // What the tab shows, for tests and tools.
    const std::vector<int>& GetIds() const { return ids_; }
    const GalleryGrid& GetGeometry() const { return geometry_; }
    te::ui::ScrollView* GetView() const { return view_; }
    te::ui::TileGrid* GetGrid() const { return grid_; }
    // The tile of an id while it is built, else null.
    te::Node* GetTile(int imageId) const;
    te::Node* GetEmptyIcon() const { return emptyIcon_; }
    te::Node* GetEmptyText() const { return emptyText_; }

private:
    te::Node* CreateTile(int index);
    void ReleaseTile(int index, te::Node* tile);
    void UpdateEmptyState();
    float ViewHeight() const;

    ScreenNavigator* navigator_ = nullptr;
    PictureFetch* fetch_ = nullptr;
    FetchListening listening_;
    te::ui::ScrollView* view_ = nullptr;
    te::ui::TileGrid* grid_ = nullptr;
    GalleryGrid geometry_;
    std::vector<int> ids_;                 // list order, each id once
    std::unordered_map<int, int> indexOf_; // id → index in ids_
    bool moved_ = false;                   // the grid moved since the touch began
    WorksFilter filter_ = WorksFilter::All;
    WorksFilterBar* filterBar_ = nullptr;
    int emptyTextId_ = 0; // the text the empty state shows
    te::Node* emptyIcon_ = nullptr;
    te::Node* emptyText_ = nullptr;
};
