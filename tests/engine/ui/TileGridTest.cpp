/*
 * Checks a tile grid in two layers. The first part tests the arithmetic alone, on a few shared
 * geometries: where a cell lies, which items a scroll offset needs and which item a point hits.
 * The second part puts a grid in a scroll view on a headless stage, with callbacks that count
 * tiles as they are created, filled and released. Those tests scroll the view, step frames and
 * compare the counts with the item ranges the grid reports. Building is spread over frames by a
 * budget, so a test either settles the grid first or counts the frames exactly.
 */
#include "UiStage.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"

#include <map>

namespace {

using namespace te;
using namespace te::ui;
using namespace uitest;

// ---- geometry

TileGridLayout gridLayout()
{
    TileGridLayout l;
    l.cellWidth = l.cellHeight = 100;
    l.spacingX = l.spacingY = 10;
    l.marginLeft = l.marginRight = l.marginTop = l.marginBottom = 5;
    l.headerHeight = 40;
    return l;
}

TileGridLayout stripLayout()
{
    // Items run down the two rows and then on to the next column. Spacing, margins and header keep
    // their defaults, and the expected positions, such as x = 80 for the second column, leave no
    // room for any.
    TileGridLayout l;
    l.flow = TileFlow::Columns;
    l.cellWidth = 80;
    l.cellHeight = 60;
    l.stripRows = 2;
    return l;
}

// 330 wide: 3 columns of 100 with 10 between inside 5-point margins; rows
// start 45 down and every 110. 10 items: 4 rows, the last one item long.
const TileGridGeometry kGrid(gridLayout(), 10, 330, 300);
// Narrower than one cell: still one column.
const TileGridGeometry kNarrow(gridLayout(), 3, 50, 300);
// 5 items in 2 rows: 3 columns of 80, seen 100 at a time.
const TileGridGeometry kStrip(stripLayout(), 5, 100, 120);

// Positions are in content space, with y growing downwards from the top of the header and not
// affected by scrolling.
TEST(TileGridGeometry, LaysOutCellsInRowsOrInAStrip)
{
    EXPECT_EQ(kGrid.columns(), 3);
    EXPECT_EQ(kGrid.rows(), 4);
    EXPECT_FLOAT_EQ(kGrid.contentHeight(), 40 + 5 + 4 * 100 + 3 * 10 + 5);
    EXPECT_EQ(kNarrow.columns(), 1);
    EXPECT_EQ(kStrip.columns(), 3);
    EXPECT_FLOAT_EQ(kStrip.contentWidth(), 240);
    // The content is 240 wide and 100 of it is seen at a time, so the furthest scroll is 240 - 100
    // = 140.
    EXPECT_FLOAT_EQ(kStrip.maxOffset(), 140);

    struct Case
    {
        const char* what;
        const TileGridGeometry& g;
        int item;
        float x, y;
    };
    // A step from cell to cell is 100 + 10 = 110. Item 4 is thus at x = 5 + 110 = 115 and y = 45 +
    // 110 = 155, and item 9 at y = 45 + 330 = 375. In the strip, item 3 is 3 / 2 = column 1 with
    // remainder 1 as its row.
    const Case cases[] = {
        {"first cell below header and margin", kGrid, 0, 5, 45},
        {"row-major: item 4 is row 1, column 1", kGrid, 4, 115, 155},
        {"last item starts the fourth row", kGrid, 9, 5, 375},
        {"one column: item 2 is row 2", kNarrow, 2, 5, 265},
        {"column-major: item 3 is column 1, row 1", kStrip, 3, 80, 60},
    };
    for (const Case& c : cases) {
        TileRect r = c.g.cell(c.item);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.what;
    }
    // Item 10 is the first index past the ten items. It gives a rectangle without width instead of
    // a place in the half-empty last row.
    EXPECT_FLOAT_EQ(kGrid.cell(10).width, 0) << "past the end: no cell";

    TileGridLayout centered = gridLayout();
    centered.centered = true;
    // Three columns with their margins need 330 of the 380 points. Half of the spare 50 goes to
    // the left: 5 + 25 = 30.
    EXPECT_FLOAT_EQ(TileGridGeometry(centered, 10, 380, 300).cell(0).x, 30) << "spare 50 split in two";
}

// A range includes its first item and excludes its last. It covers whole rows, or whole columns in
// a strip, and is cut off at the item count.
TEST(TileGridGeometry, RangesAlongTheScrollAxis)
{
    struct Case
    {
        const char* what;
        const TileGridGeometry& g;
        float offset, distance;
        ItemRange want;
    };
    // The rows cover 45 to 145, 155 to 255, 265 to 365 and 375 to 475. At offset 0 a look-ahead of
    // 70 ends at 370, short of the fourth row, and one of 80 ends at 380, inside it. At offset 145
    // the first row ends exactly at the edge and drops out; a look-ahead of 1 brings it back. Far
    // past the end the range is empty and sits at the item count.
    const Case cases[] = {
        {"top: three rows show", kGrid, 0, 0, {0, 9}},
        {"a look-ahead short of the next row", kGrid, 0, 70, {0, 9}},
        {"a look-ahead reaching it", kGrid, 0, 80, {0, 10}},
        {"scrolled past the first row", kGrid, 200, 0, {3, 10}},
        {"a cell touching the edge is not in view", kGrid, 145, 0, {3, 10}},
        {"a look-ahead reaches back up", kGrid, 145, 1, {0, 10}},
        {"far past the end", kGrid, 5000, 100, {10, 10}},
        {"strip: two columns in view", kStrip, 0, 0, {0, 4}},
        {"strip: scrolled by one column and a bit", kStrip, 100, 0, {2, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.g.itemsNear(c.offset, c.distance), c.want) << c.what;
    // A negative count is treated as no items, so even a look-ahead finds nothing.
    EXPECT_TRUE(TileGridGeometry(gridLayout(), -3, 330, 300).itemsNear(0, 100).empty()) << "no items";
}

// A point hits an item only inside its cell; gaps, margins, the header and places without an item
// give -1.
TEST(TileGridGeometry, HitTestFindsCellsOnly)
{
    struct Case
    {
        const char* what;
        const TileGridGeometry& g;
        float x, y;
        int want;
    };
    // The near misses sit between known edges: the first column ends at 105 and the second starts
    // at 115, so x = 110 is in the gap. The point (165, 425) is in row 3, column 1, which would be
    // item 10 of 10. In the strip, (85, 70) is column 1, row 1, so 1 * 2 + 1 = 3.
    const Case cases[] = {
        {"inside item 4", kGrid, 165, 205, 4},
        {"a cell's top-left corner", kGrid, 5, 45, 0},
        {"spacing between columns", kGrid, 110, 205, -1},
        {"spacing between rows", kGrid, 165, 150, -1},
        {"header", kGrid, 50, 20, -1},
        {"top margin", kGrid, 50, 42, -1},
        {"left margin", kGrid, 2, 100, -1},
        {"right of the last column", kGrid, 327, 100, -1},
        {"empty place in the last row", kGrid, 165, 425, -1},
        {"below everything", kGrid, 50, 900, -1},
        {"one column", kNarrow, 30, 160, 1},
        {"strip column-major", kStrip, 85, 70, 3},
        {"strip past the last item", kStrip, 170, 70, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.g.itemAt(c.x, c.y), c.want) << c.what;
}

// ---- the grid in a scene

// A 200 × 300 view at (20, 10) over 2,000 cells of 50 below a 20-point
// header: 4 columns, 6 rows in view.
struct GridRig
{
    UiStage stage;
    ScrollView* view = nullptr;
    // Stays null until create returns. Callbacks that run during create must not use it, which is
    // why the fill callback checks it first.
    TileGrid* grid = nullptr;
    // Counts per item. Reading an item that was never touched yields 0, so tests can look up any
    // item without checking for it.
    std::map<int, int> built, released, filled;
    std::vector<int> fillOrder;
    int moves = 0;

    // split: cheap tiles at once, their fills paced.
    explicit GridRig(TileGridBudget budget, int count = 2000, TileFlow flow = TileFlow::Rows,
                     bool split = false)
    {
        view = ScrollView::create();
        view->setContentSize(Size(200, 300));
        view->setPosition(Vec2(20, 10));
        view->setScrollBarEnabled(false);
        stage.scene->addChild(view);
        TileGridDef def;
        def.layout.cellWidth = def.layout.cellHeight = 50;
        def.layout.headerHeight = 20;
        def.layout.flow = flow;
        def.layout.stripRows = 5;
        def.itemCount = count;
        // Tiles are wanted within 100 points of the view but let go only beyond 300. The 200
        // points between keep a small scroll back and forth from releasing and rebuilding the same
        // rows.
        def.lookAhead = 100;
        def.releaseDistance = 300;
        def.budget = budget;
        def.createTile = [this](int item) {
            ++built[item];
            Node* n = Node::create();
            n->setContentSize(Size(50, 50));
            return n;
        };
        def.releaseTile = [this](int item, Node* tile) {
            EXPECT_EQ(tile->getParent(), grid) << "still in the grid while the caller lets go";
            ++released[item];
        };
        def.containerMoved = [this](ScrollView*) { ++moves; };
        // With a fill callback, tiles are created as soon as they are wanted and the budget paces
        // the fills. Without one, the budget paces the creation itself.
        if (split)
            def.fillTile = [this](int item, Node* tile) {
                // The grid is null while it is being made.
                if (grid) {
                    // The grid must already know the tile under its item when it asks for the
                    // fill.
                    EXPECT_EQ(tile, grid->tileOf(item));
                }
                ++filled[item];
                fillOrder.push_back(item);
            };
        grid = TileGrid::create(view, def);
    }
    // Frames until nothing moves and nothing is queued.
    void settle()
    {
        // Both conditions are needed, since the queue can be empty while the view still moves and
        // wants new rows. The cap of 2000 frames keeps a grid that never settles from hanging the
        // run.
        for (int i = 0; i < 2000 && (view->isScrolling() || grid->queuedCount() > 0); ++i)
            stage.session.step(1);
    }
    int holesInView() const
    {
        // A visible item without a tile counts as a hole even when it is waiting in the queue, so
        // tests settle the grid first unless the first screen is built at once.
        int holes = 0;
        ItemRange v = grid->visibleItems();
        for (int item = v.first; item < v.last; ++item) holes += !grid->hasTile(item);
        return holes;
    }
};

// Two tiles a frame may be too slow for a fling, so holes can appear on the way. What must hold in
// every frame is that a missing tile near the view is queued, and that none is missing in view at
// the end.
TEST(TileGrid, AFlingLeavesNoHole)
{
    GridRig rig({.framesPerStep = 1, .tilesPerStep = 2});
    rig.settle();
    EXPECT_EQ(rig.holesInView(), 0);
    rig.stage.drag(Vec2(120, 40), Vec2(120, 300), 0.08f);
    int frames = 0;
    // Capped at 600 frames, so a scroll that does not end cannot loop forever.
    while (rig.view->isScrolling() && frames++ < 600) {
        // Every cell near the view is either built or waiting in the queue.
        ItemRange near = rig.grid->lookAheadItems();
        size_t missing = 0;
        for (int item = near.first; item < near.last; ++item) missing += !rig.grid->hasTile(item);
        ASSERT_EQ(rig.grid->queuedCount(), missing) << "frame " << frames;
        rig.stage.session.step(1);
    }
    rig.settle();
    ItemRange shown = rig.grid->visibleItems();
    EXPECT_GT(shown.first, 40) << "the fling went past the release distance";
    EXPECT_EQ(rig.holesInView(), 0);
    EXPECT_GT(rig.moves, 10);
    // 300 in view and 300 each side kept: at most 19 rows of 4.
    EXPECT_LE(rig.grid->liveTileCount(), 19u * 4);

    // Hits follow the scroll: the centre of a built tile is its item.
    int item = shown.first + 9;
    // Nine items past the first is the third row shown, second column, so this tile lies wholly
    // inside the view even when the first row is partly cut off.
    Node* tile = rig.grid->tileOf(item);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(rig.grid->itemAtWorld(tile->convertToWorldSpace(Vec2(25, 25))), item);
    EXPECT_EQ(rig.grid->itemAtWorld(Vec2(10, 100)), -1) << "left of the view";
}

TEST(TileGrid, ReleasedTilesComeBack)
{
    GridRig rig({.framesPerStep = 1, .tilesPerStep = 4});
    rig.settle();
    ASSERT_TRUE(rig.grid->hasTile(0));
    // The content is 20 + 500 * 50 = 25020 high, so half of the 24720 points of travel puts item 0
    // far beyond the release distance of 300.
    rig.view->jumpToPercentVertical(50);
    rig.settle();
    EXPECT_FALSE(rig.grid->hasTile(0));
    EXPECT_EQ(rig.released[0], 1);
    EXPECT_EQ(rig.built[0], 1);
    rig.view->jumpToTop();
    rig.settle();
    EXPECT_TRUE(rig.grid->hasTile(0)) << "built again on the way back";
    EXPECT_EQ(rig.built[0], 2);
    EXPECT_EQ(rig.holesInView(), 0);

    // Refreshing is tested without a frame in between, so the release and the rebuild must both
    // happen inside the call and not go through the queue.
    int releasedBefore = rig.released[1], builtBefore = rig.built[1];
    rig.grid->refreshItem(1);
    EXPECT_EQ(rig.released[1], releasedBefore + 1);
    EXPECT_EQ(rig.built[1], builtBefore + 1) << "rebuilt at once";

    releasedBefore = rig.released[10];
    Node* header = Node::create();
    header->setContentSize(Size(200, 20));
    rig.grid->setHeader(header);
    // Items from 6 on are released at once. Six items need 20 + 2 * 50 = 120 points, less than the
    // view's 300, so the checks below also show that short content hangs from the top.
    rig.grid->setItemCount(6);
    EXPECT_EQ(rig.grid->liveTileCount(), 6u);
    EXPECT_EQ(rig.released[10], releasedBefore + 1) << "past the new end";
    EXPECT_EQ(rig.grid->itemAtWorld(rig.grid->tileOf(5)->convertToWorldSpace(Vec2(25, 25))), 5);
    // The point (0, 20) is the header's top-left corner, and the view's is at (20, 10 + 300).
    EXPECT_EQ(header->convertToWorldSpace(Vec2(0, 20)), Vec2(20, 310))
        << "the header keeps to the view's top";
    EXPECT_EQ(rig.grid->itemAtWorld(header->convertToWorldSpace(Vec2(25, 10))), -1)
        << "no item under the header";
}

// In a strip, 2000 items in 5 rows make 400 columns, 20000 points wide. Half of the 19800 points
// of travel is 9900, or column 198, which starts with item 990.
TEST(TileGrid, AStripFollowsASidewaysScroll)
{
    GridRig rig({.framesPerStep = 1, .tilesPerStep = 8}, 2000, TileFlow::Columns);
    rig.settle();
    EXPECT_EQ(rig.grid->visibleItems(), (ItemRange{0, 20})) << "four columns of five";
    rig.view->jumpToPercentHorizontal(50);
    rig.settle();
    EXPECT_FALSE(rig.grid->hasTile(0));
    EXPECT_GT(rig.grid->visibleItems().first, 900);
    EXPECT_EQ(rig.holesInView(), 0);
    int item = rig.grid->visibleItems().first + 7;
    EXPECT_EQ(rig.grid->itemAtWorld(rig.grid->tileOf(item)->convertToWorldSpace(Vec2(25, 25))), item);
}

TEST(TileGrid, BuildsWithinTheBudget)
{
    // Every fifth frame with work queued; the count holds while the queue is empty.
    GridRig rig({.framesPerStep = 5, .tilesPerStep = 1}, 3);
    // One tile every fifth frame: the count is 0 up to frame 4, 1 from frame 5, 2 from frame 10
    // and 3 at frame 15.
    for (int frame = 1; frame <= 15; ++frame) {
        rig.stage.session.step(1);
        EXPECT_EQ(rig.grid->liveTileCount(), size_t(frame / 5)) << "frame " << frame;
    }
    // Seven is not a multiple of five on purpose: if idle frames counted, the new tile would come
    // on the third frame after the count changes, not the fifth.
    rig.stage.session.step(7);
    rig.grid->setItemCount(4);
    rig.stage.session.step(4);
    EXPECT_EQ(rig.grid->liveTileCount(), 3u) << "idle frames did not count";
    rig.stage.session.step(1);
    EXPECT_EQ(rig.grid->liveTileCount(), 4u);

    GridRig atOnce({.framesPerStep = 5, .tilesPerStep = 1, .firstScreenAtOnce = true});
    EXPECT_EQ(atOnce.holesInView(), 0) << "the first screen without a frame";
    // The first screen skips the budget but goes no further than what is visible; the look-ahead
    // rows still wait their turn.
    EXPECT_EQ(atOnce.grid->liveTileCount(), size_t(atOnce.grid->visibleItems().size()));
}

TEST(TileGrid, SplitTilesShowAtOnceAndFillAtThePace)
{
    GridRig rig({.framesPerStep = 5, .tilesPerStep = 1, .firstScreenAtOnce = true}, 2000, TileFlow::Rows,
                true);
    const ItemRange first = rig.grid->visibleItems();
    for (int item = first.first; item < first.last; ++item) EXPECT_TRUE(rig.grid->isFilled(item)) << item;
    // The view shows items 0 to 23. The look-ahead reaches 400 points down, into the eighth row,
    // so items 24 to 31 have tiles but wait for their fills.
    ItemRange near = rig.grid->lookAheadItems();
    EXPECT_GT(near.last, first.last);
    for (int item = first.last; item < near.last; ++item) {
        EXPECT_TRUE(rig.grid->hasTile(item)) << "shown the moment it is wanted: " << item;
        EXPECT_FALSE(rig.grid->isFilled(item)) << item;
    }

    // A fling's frame: every wanted cell has its tile before any frame passes,
    // and only the fills wait, the visible cells first.
    rig.view->jumpToPercentVertical(50);
    near = rig.grid->lookAheadItems();
    const ItemRange shown = rig.grid->visibleItems();
    size_t unfilled = 0;
    for (int item = near.first; item < near.last; ++item) {
        EXPECT_TRUE(rig.grid->hasTile(item)) << item;
        unfilled += !rig.grid->isFilled(item);
    }
    // The jump goes so far that no tile from the first screen is in the new range, so every fill
    // there is still to come. Being visible gives no fill at once here, unlike at creation.
    EXPECT_EQ(unfilled, size_t(near.size()));
    EXPECT_EQ(rig.grid->queuedCount(), unfilled);
    // Drops the fills of the first screen, so the first entry from here on is the first paced one.
    rig.fillOrder.clear();
    rig.stage.session.step(4);
    EXPECT_TRUE(rig.fillOrder.empty());
    rig.stage.session.step(1);
    ASSERT_EQ(rig.fillOrder.size(), 1u);
    EXPECT_TRUE(shown.contains(rig.fillOrder[0]));
    // One fill every five frames, so this many frames empty the queue, with one step to spare for
    // the fill already done. The next line checks that no item was filled twice.
    for (int frame = 0; frame < 5 * int(unfilled); ++frame) rig.stage.session.step(1);
    for (int item = near.first; item < near.last; ++item) EXPECT_EQ(rig.filled[item], 1) << item;

    // A refresh builds and fills at once; a released tile is built and filled afresh when it comes back.
    const int item = shown.first;
    rig.grid->refreshItem(item);
    EXPECT_TRUE(rig.grid->isFilled(item));
    EXPECT_EQ(rig.filled[item], 2);
    rig.view->jumpToTop();
    EXPECT_FALSE(rig.grid->hasTile(item));
    // One release comes from the refresh and one from scrolling away, the second without a frame
    // passing after the jump.
    EXPECT_EQ(rig.released[item], 2);
    rig.grid->setItemCount(3);
    EXPECT_EQ(rig.grid->liveTileCount(), 3u);
    // No frame has been stepped since the jump to the top, so these fills cannot have waited for
    // the paced queue.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(rig.grid->isFilled(k)) << "kept their fills: " << k;
}

} // namespace
