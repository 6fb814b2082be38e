// Sections: set-up and the view · layout · following the container ·
// building and releasing · queries.
#include "engine/ui/TileGrid.h"

#include "engine/core/Check.h"
#include "engine/platform/Log.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace te::ui {

// ---- set-up and the view

TileGrid* TileGrid::create(ScrollView* view, TileGridDef def)
{
    return createAutoreleased<TileGrid>(view, std::move(def));
}

TileGrid::TileGrid() = default;
TileGrid::~TileGrid() = default;

bool TileGrid::init(ScrollView* view, TileGridDef def)
{
    if (!view || !Node::init()) return false;
    def_ = std::move(def);
    def_.budget.framesPerStep = std::max(def_.budget.framesPerStep, 1);
    def_.budget.tilesPerStep = std::max(def_.budget.tilesPerStep, 1);
    def_.itemCount = std::max(def_.itemCount, 0);
    setAnchorPoint(Vec2(0, 0));
    view->setDirection(def_.layout.flow == TileFlow::Rows ? ScrollView::Direction::VERTICAL
                                                          : ScrollView::Direction::HORIZONTAL);
    view->addChild(this);
    viewContainer_ = getParent();
    view_ = view;
    scheduleUpdate();
    relayout();
    return true;
}

ScrollView* TileGrid::view() const
{
    Node* container = getParent();
    if (!container) return nullptr;
    // Still in the same container, itself still in the same view: no cast.
    if (container == viewContainer_ && container->getParent() == view_) return view_;
    viewContainer_ = container;
    view_ = dynamic_cast<ScrollView*>(container->getParent());
    return view_;
}

void TileGrid::onEnter()
{
    Node::onEnter();
    // Only while running: the view is then an ancestor, alive as long as we are in it.
    if (ScrollView* v = view()) {
        listeningTo_ = v;
        listenerId_ = v->addMovedListener([this](ScrollView* moved) { onContainerMoved(moved); });
    }
    relayout();
}

void TileGrid::onExit()
{
    if (listeningTo_) listeningTo_->removeMovedListener(listenerId_);
    listeningTo_ = nullptr;
    Node::onExit();
}

void TileGrid::onContainerMoved(ScrollView* moved)
{
    if (layingOut_) return;
    follow();
    if (def_.containerMoved) def_.containerMoved(moved);
}

float TileGrid::offset() const
{
    ScrollView* v = view();
    if (!v) return 0;
    Vec2 p = v->getInnerContainerPosition();
    if (geometry_.scrollsVertically())
        return p.y + v->getInnerContainerSize().height - v->getContentSize().height;
    return -p.x;
}

// ---- layout

void TileGrid::setItemCount(int count)
{
    def_.itemCount = std::max(count, 0);
    relayout();
}

void TileGrid::remapItems(int count, const std::function<int(int oldItem)>& newItemOf)
{
    count = std::max(count, 0);
    std::map<int, Node*> moved;
    std::vector<int> gone;
    for (auto& [item, tile] : tiles_) {
        const int to = newItemOf ? newItemOf(item) : item;
        if (to < 0 || to >= count || moved.count(to))
            gone.push_back(item);
        else
            moved[to] = tile;
    }
    for (int item : gone) release(tiles_.find(item));
    TE_CHECK(tiles_.size() == moved.size());
    std::set<int> unfilled;
    for (auto& [item, tile] : tiles_)
        if (unfilled_.count(item)) unfilled.insert(newItemOf ? newItemOf(item) : item);
    unfilled_ = std::move(unfilled);
    tiles_ = std::move(moved);
    def_.itemCount = count;
    relayout();
}

void TileGrid::relayout()
{
    ScrollView* v = view();
    if (!v) return;
    float keep = offset();
    laidOutFor_ = v->getContentSize();
    geometry_ = TileGridGeometry(def_.layout, def_.itemCount, laidOutFor_.width, laidOutFor_.height);
    setContentSize(Size(geometry_.contentWidth(), geometry_.contentHeight()));

    // A new inner size shows the top left; put the offset back where it still fits.
    layingOut_ = true;
    v->setInnerContainerSize(getContentSize());
    Size inner = v->getInnerContainerSize();
    setPosition(Vec2(0, inner.height - geometry_.contentHeight()));
    float o = std::clamp(keep, 0.f, geometry_.maxOffset());
    Vec2 p = v->getInnerContainerPosition();
    if (geometry_.scrollsVertically())
        p.y = laidOutFor_.height - inner.height + o;
    else
        p.x = -o;
    v->setInnerContainerPosition(p);
    layingOut_ = false;

    std::vector<int> gone;
    for (auto it = tiles_.lower_bound(geometry_.itemCount()); it != tiles_.end(); ++it)
        gone.push_back(it->first);
    for (int item : gone) release(tiles_.find(item));
    for (auto& [item, tile] : tiles_)
        if (tile) place(item, tile);
    placeHeader();

    stale_ = true;
    follow();
    if (def_.budget.firstScreenAtOnce)
        for (int item = visible_.first; item < visible_.last; ++item) {
            if (!hasTile(item))
                build(item);
            else if (unfilled_.count(item))
                fill(item);
        }
}

// ---- following the container

void TileGrid::follow()
{
    if (!view()) return;
    float o = offset();
    ItemRange visible = geometry_.itemsNear(o, 0);
    ItemRange wanted = geometry_.itemsNear(o, def_.lookAhead);
    float pitch = geometry_.scrollsVertically() ? def_.layout.cellHeight + def_.layout.spacingY
                                                : def_.layout.cellWidth + def_.layout.spacingX;
    float far = def_.releaseDistance > def_.lookAhead ? def_.releaseDistance : def_.lookAhead + pitch;
    ItemRange kept = geometry_.itemsNear(o, far);
    // Most moves stay within the same rows: nothing to do.
    if (!stale_ && visible == visible_ && wanted == wanted_ && kept == kept_) return;
    stale_ = false;
    visible_ = visible;
    wanted_ = wanted;
    kept_ = kept;

    std::vector<int> gone;
    for (auto it = tiles_.begin(); it != tiles_.end() && it->first < kept.first; ++it)
        gone.push_back(it->first);
    for (auto it = tiles_.lower_bound(kept.last); it != tiles_.end(); ++it) gone.push_back(it->first);
    for (int item : gone) release(tiles_.find(item));

    // The visible cells first, then outwards from them.
    queue_.clear();
    queueHead_ = 0;
    const bool split = bool(def_.fillTile);
    auto push = [this, split](int item) {
        if (!split) {
            if (!hasTile(item)) queue_.push_back(item);
            return;
        }
        if (!hasTile(item)) buildCheap(item);
        if (unfilled_.count(item)) queue_.push_back(item);
    };
    for (int item = visible.first; item < visible.last; ++item) push(item);
    int after = visible.empty() ? wanted.first : visible.last;
    int before = visible.empty() ? wanted.first - 1 : visible.first - 1;
    while (after < wanted.last || before >= wanted.first) {
        if (after < wanted.last) push(after++);
        if (before >= wanted.first) push(before--);
    }
}

// ---- building and releasing

void TileGrid::update(float)
{
    ScrollView* v = view();
    if (v && !(v->getContentSize() == laidOutFor_)) relayout();
    if (queuedCount() == 0) return;
    if (++frames_ < def_.budget.framesPerStep) return;
    frames_ = 0;
    buildQueued(def_.budget.tilesPerStep);
}

void TileGrid::buildQueued(int count)
{
    while (count > 0 && queueHead_ < queue_.size()) {
        int item = queue_[queueHead_++];
        if (!wanted_.contains(item)) continue;
        if (def_.fillTile) {
            if (!unfilled_.count(item)) continue;
            fill(item);
        } else {
            if (hasTile(item)) continue;
            build(item);
        }
        --count;
    }
    TE_CHECK(queueHead_ <= queue_.size());
    if (queueHead_ >= queue_.size()) {
        queue_.clear();
        queueHead_ = 0;
    }
}

void TileGrid::build(int item)
{
    buildCheap(item);
    if (unfilled_.count(item)) fill(item);
}

void TileGrid::fill(int item)
{
    auto it = tiles_.find(item);
    TE_CHECK(it != tiles_.end());
    unfilled_.erase(item);
    if (it->second && def_.fillTile) def_.fillTile(item, it->second);
}

void TileGrid::buildCheap(int item)
{
    // Callers build only cells of the current layout that have no tile: a
    // second tile would leak as an orphan child the map no longer knows.
    TE_CHECK(item >= 0 && item < geometry_.itemCount());
    TE_CHECK(!hasTile(item));
    Node* tile = def_.createTile ? def_.createTile(item) : nullptr;
    if (tile && tile->getParent()) {
        logLine("tile grid: the tile of item %d already has a parent; its cell stays empty", item);
        tile = nullptr;
    }
    tiles_[item] = tile;
    if (!tile) return;
    if (def_.fillTile) unfilled_.insert(item);
    place(item, tile);
    addChild(tile);
}

void TileGrid::place(int item, Node* tile)
{
    TileRect c = geometry_.cell(item);
    Vec2 anchor = tile->getAnchorPoint();
    // Top-down cell to the grid's bottom-up space.
    float bottom = geometry_.contentHeight() - c.y - c.height;
    tile->setPosition(Vec2(c.x + anchor.x * c.width, bottom + anchor.y * c.height));
}

void TileGrid::setHeader(Node* header)
{
    if (header == header_) return;
    if (header && header->getParent()) {
        logLine("tile grid: the header already has a parent; not shown");
        return;
    }
    if (header_) removeChild(header_);
    header_ = header;
    if (!header_) return;
    addChild(header_);
    placeHeader();
}

void TileGrid::placeHeader()
{
    if (!header_) return;
    float height = geometry_.layout().headerHeight, width = geometry_.contentWidth();
    Vec2 anchor = header_->getAnchorPoint();
    header_->setPosition(Vec2(anchor.x * width, geometry_.contentHeight() - height + anchor.y * height));
}

void TileGrid::release(std::map<int, Node*>::iterator it)
{
    if (it == tiles_.end()) return;
    int item = it->first;
    RefPtr<Node> tile(it->second);
    tiles_.erase(it);
    unfilled_.erase(item);
    if (def_.releaseTile) def_.releaseTile(item, tile.get());
    if (tile && tile->getParent() == this) removeChild(tile.get());
}

void TileGrid::refreshItem(int item)
{
    release(tiles_.find(item));
    if (wanted_.contains(item)) build(item);
}

void TileGrid::releaseAll()
{
    std::vector<int> all;
    for (auto& entry : tiles_) all.push_back(entry.first);
    for (int item : all) release(tiles_.find(item));
    stale_ = true;
    follow();
}

// ---- queries

Node* TileGrid::tileOf(int item) const
{
    auto it = tiles_.find(item);
    return it == tiles_.end() ? nullptr : it->second;
}

int TileGrid::itemAtWorld(const Vec2& world) const
{
    ScrollView* v = view();
    if (!v) return -1;
    Vec2 inView = v->convertToNodeSpace(world);
    const Size& vs = v->getContentSize();
    if (inView.x < 0 || inView.y < 0 || inView.x >= vs.width || inView.y >= vs.height) return -1;
    Vec2 p = convertToNodeSpace(world);
    return geometry_.itemAt(p.x, geometry_.contentHeight() - p.y);
}

} // namespace te::ui
