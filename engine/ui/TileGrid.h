// A lazy grid of tiles inside a ScrollView. The grid knows items by number
// only: the caller builds the tile of an item, drops what it holds when the
// tile is released, and hears when the container moves.
//
// A tile is asked for when its cell comes within the look-ahead distance of
// the visible area. Every container move queues every such cell that has no
// tile (the visible ones first, then outwards), so a fling leaves no hole
// once the queue drains; the queue is drained at a budget per frame. A tile
// that moves beyond the release distance is released, and asked for again
// when its cell comes back.
//
// A caller whose tiles are costly splits them in two: with fillTile given,
// createTile makes a cheap tile (a frame, a placeholder) the moment its cell
// comes within the look-ahead, outside the budget, and the queue paces the
// fills instead, so even a fling never shows an empty cell.
//
// The grid sits at the top-left of the view's inner container and sizes it
// to the cells; a header node it is given stays over the header band
// through every layout. It follows the view while
// both are in a running scene, and re-lays itself out when the view's size
// changes. A tile is placed with its anchor point at the same fraction of
// its cell, so a tile of the cell's size with any anchor fills the cell.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/TileGridGeometry.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace te::ui {

class ScrollView;

struct TileGridBudget
{
    // One build step each time this many frames with a non-empty queue have
    // passed (the count holds while the queue is empty); at least one.
    int framesPerStep = 1;
    // Tiles built in one step; at least one.
    int tilesPerStep = 1;
    // On a new layout the visible cells are built at once, outside the budget.
    bool firstScreenAtOnce = false;
};

struct TileGridDef
{
    TileGridLayout layout;
    int itemCount = 0;
    // Points beyond the visible area, along the scroll axis.
    float lookAhead = 0;
    // Points beyond the visible area past which tiles are released; one cell
    // pitch past the look-ahead when given no farther than it.
    float releaseDistance = 0;
    TileGridBudget budget;
    // The tile for an item, or nullptr when there is none: the cell stays
    // empty until the item is refreshed or its cell is released and comes back.
    std::function<Node*(int item)> createTile;
    // Optional: puts the costly content into a tile createTile made, at the
    // budget's pace (the visible cells first). Without it createTile is paced.
    std::function<void(int item, Node* tile)> fillTile;
    // Called before the grid removes the tile; the caller drops its textures.
    std::function<void(int item, Node* tile)> releaseTile;
    // After every move of the view's container, once the grid has followed it.
    std::function<void(ScrollView* view)> containerMoved;
};

class TileGrid : public Node
{
public:
    // Adds the grid to the view and sets the view's direction from the flow.
    static TileGrid* create(ScrollView* view, TileGridDef def);
    TileGrid();
    ~TileGrid() override;
    using Node::init;
    bool init(ScrollView* view, TileGridDef def);

    const TileGridGeometry& geometry() const { return geometry_; }
    int itemCount() const { return geometry_.itemCount(); }
    // Lays the cells out again for a new count, keeping the scroll offset
    // where it still fits; tiles of items past the end are released.
    void setItemCount(int count);
    // The items were re-ordered: each built tile moves to the item newItemOf
    // gives its old one (released when that is -1, out of the new count, or
    // already taken), then the cells are laid out for the new count as
    // setItemCount does. Tiles are moved, not built again.
    void remapItems(int count, const std::function<int(int oldItem)>& newItemOf);
    // Releases the item's tile and, if its cell is within the look-ahead,
    // builds (and fills) it again at once.
    void refreshItem(int item);
    // Releases every tile; they are asked for again as the queue drains.
    void releaseAll();
    // Shown over the header band, placed as a tile is in its cell; replaces
    // the previous one, nullptr removes it.
    void setHeader(Node* header);
    Node* getHeader() const { return header_; }

    // The item under a point in world space; -1 when the point is outside
    // the view, outside every cell, in the spacing or over the header.
    int itemAtWorld(const Vec2& world) const;
    // The tile of an item, nullptr when it has none (or the caller built none).
    Node* tileOf(int item) const;
    bool hasTile(int item) const { return tiles_.count(item) != 0; }
    // With fillTile: whether the item's tile has had its fill.
    bool isFilled(int item) const { return hasTile(item) && !unfilled_.count(item); }
    // Items with a built tile (including those the caller built nothing for).
    size_t liveTileCount() const { return tiles_.size(); }
    size_t queuedCount() const { return queue_.size() - queueHead_; }
    // The items in view and within the look-ahead at the current offset.
    ItemRange visibleItems() const { return visible_; }
    ItemRange lookAheadItems() const { return wanted_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    ScrollView* view() const;
    // The view's scroll offset into the content along the scroll axis.
    float offset() const;
    void relayout();
    // Follows the container: releases far tiles, queues near cells.
    void follow();
    void buildQueued(int count);
    void build(int item);
    // With fillTile: the cheap tile now, the fill at once or queued.
    void buildCheap(int item);
    void fill(int item);
    void release(std::map<int, Node*>::iterator it);
    void place(int item, Node* tile);
    void placeHeader();
    void onContainerMoved(ScrollView* view);

    TileGridDef def_;
    TileGridGeometry geometry_;
    Size laidOutFor_;
    std::map<int, Node*> tiles_; // the grid's children, one per built item
    std::set<int> unfilled_;     // with fillTile: built items waiting for their fill
    Node* header_ = nullptr;     // a child too
    std::vector<int> queue_;
    size_t queueHead_ = 0;
    int frames_ = 0;
    ItemRange visible_, wanted_, kept_;
    bool stale_ = true; // the ranges must be recomputed even if unchanged
    bool layingOut_ = false;
    ScrollView* listeningTo_ = nullptr;
    int listenerId_ = 0;
    // view() runs several times a frame: the view found last, with the
    // container it was found through.
    mutable Node* viewContainer_ = nullptr;
    mutable ScrollView* view_ = nullptr;
};

} // namespace te::ui
