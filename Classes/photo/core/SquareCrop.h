// The centred square of an image, sampled to n x n pixels.
#pragma once

#include <cstdint>

// src is width x height pixels of 4 bytes, rows from the top; dst receives
// exactly n x n pixels. The centred square of side min(width, height) is
// sampled nearest-neighbour with float steps of side / n starting 0.001 past
// its offset; should the float steps run out before n samples (a large offset
// and a tiny step), the last sample is repeated, so nothing outside src is
// read and nothing past n x n is written. A smaller image is repeated up to n.
// Does nothing when a side or n is below 1 or a pointer is null.
void get_image_square_data(const uint8_t* src, int width, int height, uint8_t* dst, int n);

namespace photo {

// The grid side used for a chosen size: the next even number.
constexpr int EvenGridSide(int size)
{
    return size + (size & 1);
}

} // namespace photo
