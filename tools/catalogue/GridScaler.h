// Scales a glyph image down to a grid of cells by area averaging.
#pragma once

#include "RgbaImage.h"

namespace catbuild {

// Alpha at or below this counts as empty when the glyph is cropped, so faint
// anti-aliasing does not widen the picture.
constexpr int kCropAlpha = 16;

// Crops the image to its drawn part and averages it onto square cells: the
// longer side of the drawn part gets `grid` cells, the shorter one as many as
// keep its proportions (at least minEdge), centred. Each cell is the average
// of the premultiplied pixels it covers, weighted by covered area. An image
// with nothing drawn gives an empty result. evenWidth adds a column where
// the width would be odd.
RgbaImage ScaleToGrid(const RgbaImage& glyph, int grid, int minEdge, bool evenWidth = false);

} // namespace catbuild
