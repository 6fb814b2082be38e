// The square cut around a drawing for saving and the preview, and the images
// made of it.
#pragma once

#include "editor/logic/Canvas.h"
#include "editor/logic/ImageBuffer.h"

struct RectRange
{
    // The drawn extent (100, -1, 100, -1 when nothing is drawn), for the log line.
    int minX, maxX, minY, maxY;
    // The square, widened by a tenth of the extent a side and not clamped after
    // squaring, so it may reach off the canvas. Negative sizes when empty.
    int x, y, width, height;
    bool Empty() const { return width <= 0 || height <= 0; }
};

RectRange GetRectRange(const Canvas& canvas);
// RGBA rows from the top; cells off the canvas or white are (0, 0, 0, 0).
// An empty canvas answers a 0 × 0 image.
ImageBuffer GetImage(const Canvas& canvas, const RectRange& range);
// The PNG's packed RGB: white where the image is transparent.
ImageBuffer ToRgbOnWhite(const ImageBuffer& rgba);
// Where a reopened picture goes: centred, in whole cells.
int ReopenOrigin(int size);
