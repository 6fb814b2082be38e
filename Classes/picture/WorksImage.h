// The works image (progress as a W x H RGB picture) and the grey preview
// image of a picture. Background cells are white; a cell filled with its own
// colour shows that colour; every other numbered cell shows the grey of its
// own colour.
#pragma once

#include "picture/PictureData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace picfile {

// The colour cell shows in the works image when it holds fill.
inline Rgb WorksColor(const PictureData& picture, size_t cell, uint8_t fill)
{
    const int k = picture.cells[cell];
    if (k == 0) return Rgb{255, 255, 255};
    const Rgb c = picture.color(k);
    if (fill == k) return c;
    const uint8_t g = GreyOf(c);
    return Rgb{g, g, g};
}

// Packed RGB, 3 bytes per cell, rows from the top. fills may be shorter than
// the picture (missing fills count as unfilled).
std::vector<uint8_t> BuildWorksImage(const PictureData& picture, const std::vector<uint8_t>& fills);
// Every numbered cell in grey, background white: the preview of a photo picture.
std::vector<uint8_t> BuildPreviewImage(const PictureData& picture);

// Write them as PNG files through saveDataToPNG (temporary file and rename).
bool SaveWorksImage(const std::string& path, const PictureData& picture, const std::vector<uint8_t>& fills);
bool SavePreviewImage(const std::string& path, const PictureData& picture);

} // namespace picfile
