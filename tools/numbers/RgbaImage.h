// An 8-bit RGBA picture in memory and its PNG file form, for the content tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tintabel::content {

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes, rows from the top

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* at(int x, int y) const
    {
        return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

// Writes the image as a non-interlaced 8-bit RGBA PNG through path + ".temp" and a
// rename, so a failed run never leaves a half-written file under the real name.
// False, with a message in error, when any step fails.
bool WriteRgbaPng(const std::string& path, const RgbaImage& image, std::string& error);

// Reads any PNG (palette, grey, RGB, with or without alpha, 8 or 16 bits) as RGBA,
// within te::imageSizeAllowed.
// False, with a message in error, for a missing, damaged or oversized file.
bool ReadRgbaPng(const std::string& path, RgbaImage& image, std::string& error);

// Draws src over dst with its top-left corner at (x, y), blending by src alpha;
// parts outside dst are clipped.
void BlendOver(RgbaImage& dst, const RgbaImage& src, int x, int y);

} // namespace tintabel::content
