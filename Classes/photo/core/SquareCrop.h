// The centred square of an image, averaged down to n x n cells.
#pragma once

#include <cstdint>

// src is width x height pixels of 4 bytes, rows from the top; dst receives
// exactly n x n pixels. The centred square of side m = min(width, height)
// (offsets (width - m) / 2 and (height - m) / 2) is cut into n x n blocks of
// side m / n with fractional edges, and each cell is the mean of the pixels
// under its block, weighted by the share of each pixel the block covers and
// averaged in linear light, so no pixel is skipped and none counts twice. A
// square smaller than n is stretched the same way. Transparency: the colour is
// the mean of the opaque part; a cell less than half covered by opaque pixels
// comes out transparent (alpha 0, colour 0), any other opaque (alpha 255).
// Does nothing when a side or n is below 1 or a pointer is null.
void get_image_square_data(const uint8_t* src, int width, int height, uint8_t* dst, int n);

namespace photo {

// The grid side used for a chosen size: the next even number.
constexpr int EvenGridSide(int size)
{
    return size + (size & 1);
}

} // namespace photo
