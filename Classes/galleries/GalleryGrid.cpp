#include "galleries/GalleryGrid.h"

#include <algorithm>
#include <cmath>

namespace {

GalleryGrid Make(float width, float height, int count, float header, float footer)
{
    GalleryGrid g;
    g.count = std::max(count, 0);
    // A window narrower than one cell still shows one column, flush left.
    g.columns = std::max(1, int(std::floor(width / GalleryGrid::kCell)));
    g.margin = std::max(0.f, (width - g.columns * GalleryGrid::kCell) * 0.5f);
    g.rows = (g.count + g.columns - 1) / g.columns;
    g.visibleRows = int(std::ceil(height / GalleryGrid::kCell));
    g.header = header;
    g.footer = footer;
    g.innerHeight = std::max(height, header + g.rows * GalleryGrid::kCell + footer);
    return g;
}

} // namespace

GalleryGrid GalleryGrid::Category(float width, float height, int count)
{
    GalleryGrid g = Make(width, height, count, 90, 100);
    g.viewX = g.margin;
    g.viewWidth = std::max(1.f, width - 2 * g.margin);
    g.left = 0;
    return g;
}

GalleryGrid GalleryGrid::Works(float width, float height, int count)
{
    GalleryGrid g = Make(width, height, count, 20, 100);
    g.viewX = 0;
    g.viewWidth = std::max(1.f, width);
    g.left = g.margin;
    return g;
}

te::ui::TileGridLayout GalleryGrid::Layout() const
{
    te::ui::TileGridLayout l;
    l.flow = te::ui::TileFlow::Rows;
    l.cellWidth = l.cellHeight = kCell;
    l.headerHeight = header;
    l.marginBottom = footer;
    l.centered = left > 0;
    return l;
}

te::Vec2 GalleryGrid::TileCentre(int item) const
{
    const int row = item / columns, column = item % columns;
    return te::Vec2(left + kCell * 0.5f + column * kCell, innerHeight - header - row * kCell - kCell * 0.5f);
}

int GalleryGrid::ItemAt(float x, float yFromTop) const
{
    const float cx = x - left, cy = yFromTop - header;
    if (cx <= 0 || cx >= columns * kCell || cy < 0) return -1;
    const int row = int(std::floor(cy / kCell)), column = int(std::floor(cx / kCell));
    const int item = row * columns + column;
    return item < count ? item : -1;
}
