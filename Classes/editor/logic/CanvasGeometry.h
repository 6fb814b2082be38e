// Where window points fall on the canvas, and where a floating pattern sits.
//
// The canvas node is centred on its position P with scale s; a cell is c
// points. Patterns live in canvas points with the origin at the canvas
// centre and move in whole cells of e points.
#pragma once

struct CanvasPoint
{
    float x = 0, y = 0;
};

struct CellXY
{
    int x = 0, y = 0;
};

// The cell under a window point, with floor, so that a point left of or below
// the canvas is off it (truncation would give column or row 0).
CellXY PointToCell(CanvasPoint p, CanvasPoint canvasPos, float scale, int cellSize);

// The pattern node's position near (a / s, b / s) on the cell grid; sizeW and
// sizeH are the pattern's size in points.
CanvasPoint PatternSetPos(float a, float b, float scale, int sizeW, int sizeH, float e);
// The pattern position after a drag of d window points from where it began.
CanvasPoint PatternDragPos(CanvasPoint dragStart, CanvasPoint d, float scale, float e);
// True when a point in the pattern's own space lies strictly inside it.
bool PatternContains(CanvasPoint local, int sizeW, int sizeH);
// The cell the pattern's bottom-left pixel lands on when stamped.
CellXY PatternStampCell(CanvasPoint patternPos, int cellSize);
// The stamp button's place: the pattern's top-right corner on screen.
CanvasPoint PatternCorner(CanvasPoint canvasPos, float scale, CanvasPoint patternPos, int sizeW, int sizeH);
