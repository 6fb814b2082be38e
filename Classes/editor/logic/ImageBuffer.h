// A plain image in memory: rows from the top, 3 (RGB) or 4 (RGBA) bytes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ImageBuffer
{
    int width = 0, height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;

    bool Valid() const
    {
        return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
               pixels.size() == size_t(width) * size_t(height) * size_t(channels);
    }
    const uint8_t* At(int u, int r) const
    {
        return &pixels[(size_t(r) * size_t(width) + size_t(u)) * channels];
    }
};
