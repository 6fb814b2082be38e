// Where the category gallery's and the works tab's cells lie, and which
// item a point presses: one table for both grids.
#include "galleries/GalleryGrid.h"

#include <gtest/gtest.h>

namespace {

struct Probe
{
    float x, yFromTop;
    int item;
};

struct Case
{
    const char* name;
    bool works;
    float width, height;
    int count;
    int columns;
    float margin, viewX, viewWidth, innerHeight;
    int visibleRows;
    // A tile's centre: x in the view, distance from the content's top.
    int tile;
    float tileX, tileFromTop;
    std::vector<Probe> probes;
};

TEST(GalleryGrid, FiguresAndPressesOfBothGrids)
{
    const Case cases[] = {
        // Two columns, 40 each side; 15 rows of 320 under the bar, 100 below.
        {"category 720x1280, 30",
         false,
         720,
         1280,
         30,
         2,
         40,
         40,
         640,
         4990,
         4,
         7,
         480,
         90 + 3 * 320 + 160,
         {{160, 250, 0}, {480, 250, 1}, {160, 90 + 320 * 14 + 10, 28}}},
        {"category 960x1280",
         false,
         960,
         1280,
         30,
         3,
         0,
         0,
         960,
         90 + 10 * 320 + 100,
         4,
         5,
         800,
         90 + 320 + 160,
         {{959, 250, 2}}},
        // Three pictures: the window's height; the top-left tile opens the
        // first, the single tile of the second row the third.
        {"category, 3 pictures",
         false,
         720,
         1280,
         3,
         2,
         40,
         40,
         640,
         1280,
         4,
         2,
         160,
         90 + 320 + 160,
         {{160, 250, 0}, {160, 570, 2}, {480, 570, -1}}},
        // Narrower than a cell: one column, no margin, no division by zero.
        {"category 300 wide",
         false,
         300,
         1280,
         5,
         1,
         0,
         0,
         300,
         90 + 5 * 320 + 100,
         4,
         4,
         160,
         90 + 4 * 320 + 160,
         {{150, 250, 0}, {150, 90 + 320 * 4 + 1, 4}}},
        // The title bar's band, a bounce above the first row, the left edge.
        {"category edges",
         false,
         720,
         1280,
         30,
         2,
         40,
         40,
         640,
         4990,
         4,
         0,
         160,
         250,
         {{160, 45, -1},
          {160, 89.9f, -1},
          {160, -30, -1},
          {0, 250, -1},
          {-5, 250, -1},
          {640, 250, -1},
          {160, 90, 0}}},
        // Works: the tiles 20 below the top, x = 200 and 520; the fifth at 820
        // from the top (y 480 in a 1300-point content).
        {"works 720x1280, 5",
         true,
         720,
         1280,
         5,
         2,
         40,
         0,
         720,
         1280,
         4,
         4,
         200,
         20 + 2 * 320 + 160,
         {{200, 180, 0}, {520, 180, 1}, {200, 820, 4}, {520, 820, -1}, {40, 180, -1}, {200, 10, -1}}},
        {"works 720, 1", true, 720, 1280, 1, 2, 40, 0, 720, 1280, 4, 0, 200, 180, {}},
        {"works 300 wide",
         true,
         300,
         1280,
         3,
         1,
         0,
         0,
         300,
         1280,
         4,
         2,
         160,
         20 + 640 + 160,
         {{150, 180, 0}}},
        {"works empty", true, 720, 1280, 0, 2, 40, 0, 720, 1280, 4, 0, 200, 180, {{200, 180, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GalleryGrid g = c.works ? GalleryGrid::Works(c.width, c.height, c.count)
                                      : GalleryGrid::Category(c.width, c.height, c.count);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_FLOAT_EQ(g.margin, c.margin);
        EXPECT_FLOAT_EQ(g.viewX, c.viewX);
        EXPECT_FLOAT_EQ(g.viewWidth, c.viewWidth);
        EXPECT_FLOAT_EQ(g.innerHeight, c.innerHeight);
        EXPECT_EQ(g.visibleRows, c.visibleRows);
        const te::Vec2 centre = g.TileCentre(c.tile);
        EXPECT_FLOAT_EQ(centre.x, c.tileX);
        EXPECT_FLOAT_EQ(g.innerHeight - centre.y, c.tileFromTop);
        for (const Probe& p : c.probes)
            EXPECT_EQ(g.ItemAt(p.x, p.yFromTop), p.item) << "at " << p.x << ", " << p.yFromTop;
    }
}

} // namespace
