// A square photo turned into a numbered picture: quantised without dithering,
// colours that look alike merged, numbered by first appearance, background
// where the photo is transparent or exactly white.
#pragma once

#include "photo/core/Fidelity.h"
#include "picture/PictureData.h"

#include <cstdint>
#include <string>

namespace photo {

// Colour limits accepted: the quantiser's least, and what a cell byte can name.
constexpr int kMinColorLimit = 2;
constexpr int kMaxColorLimit = picfile::kMaxColors;

struct GeneratedPicture
{
    picfile::PictureData picture; // n x n, palette in numbering order
    int totalGrids = 0;           // numbered (non-background) cells
    Fidelity fidelity;            // against the square it was made from
    int mergedColours = 0;        // palette colours merged away as looking alike
};

// square: n x n RGBA pixels, rows from the top. The game's limit is n / 2.
// Equal squares and limits give equal pictures. False (with the reason in
// *error) when n is not 1..picfile::kMaxEdge, the limit is out of range or a
// library step fails; out is then empty.
bool GeneratePicture(const uint8_t* square, int n, int maxColors, GeneratedPicture& out,
                     std::string* error = nullptr);

} // namespace photo
