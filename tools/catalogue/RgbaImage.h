// A small in-memory image of premultiplied RGBA pixels, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace catbuild {

struct RgbaImage
{
    int width = 0;
    int height = 0;
    // 4 bytes a pixel: red, green, blue premultiplied by alpha, then alpha.
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
};

} // namespace catbuild
