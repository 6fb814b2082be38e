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

// Gives up to `places` new palette colours to the cells that look worst: each
// new colour is the colour of the cell farthest from its own, provided it is
// not alike any colour in use, and takes every cell that looks closer to it.
// Merges leave places of the colour limit free; this spends them where the
// picture is least faithful. Returns how many colours were added (the palette
// never grows past 256 entries).
int AddColoursWhereWorst(const uint8_t* square, int n, std::vector<uint8_t>& indices,
                         std::vector<uint8_t>& palette, int places);

} // namespace photo
