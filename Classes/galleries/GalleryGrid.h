// Where the tiles of the category gallery and the works tab lie: cells of
// 320 points, as many columns as the window width holds (at least one), the
// spare width split into two margins (never negative), rows from the top of
// the content under a band (the category gallery's title bar, the works
// tab's top gap) and a band below the last row.
//
// x is measured from the left edge of the grid's scroll view, y upwards in
// its inner container; yFromTop downwards from the content's top.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/TileGridGeometry.h"

struct GalleryGrid
{
    static constexpr float kCell = 320;

    // The category gallery: its view is the columns' width, placed at the margin.
    static GalleryGrid Category(float width, float height, int count);
    // The works tab: its view is the window's width, the columns centred in it.
    static GalleryGrid Works(float width, float height, int count);

    int count = 0;
    int columns = 1;
    int rows = 0;
    int visibleRows = 0;   // rows of cells the window height holds, rounded up
    float margin = 0;      // left and right of the columns
    float viewWidth = 0;   // of the grid's scroll view
    float viewX = 0;       // its left edge in the panel
    float left = 0;        // first column's left edge in the view
    float header = 0;      // band above the first row
    float footer = 0;      // band below the last row
    float innerHeight = 0; // of the scroll view's content, at least the window height

    // The cells for the engine's tile grid.
    te::ui::TileGridLayout Layout() const;
    // Centre of item i's cell in the inner container.
    te::Vec2 TileCentre(int item) const;
    // The item whose cell holds the point; -1 on the left edge or past the
    // columns, over the top band, above the first row or below the last item.
    int ItemAt(float x, float yFromTop) const;
};
