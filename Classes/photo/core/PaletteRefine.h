// A quantised palette moved closer to the cells it stands for, as the eye
// judges colour.
#pragma once

#include <cstdint>
#include <vector>

namespace photo {

// square: n x n RGBA cells; indices: a palette index per cell; palette: RGBA,
// 4 bytes an entry. Each round gives every opaque cell the palette colour that
// looks closest to it (CIEDE2000), then moves every used opaque colour to the
// mean, in linear light, of its cells. Exact white stays where it is, since it
// marks background cells; transparent cells and entries are left alone.
void RefinePalette(const uint8_t* square, int n, std::vector<uint8_t>& indices, std::vector<uint8_t>& palette,
                   int rounds);

} // namespace photo
