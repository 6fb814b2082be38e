// A picture as the board sees it: a grid of colour numbers and the palette
// they point into. Readers hand out only pictures that passed validation, so
// every cell is 0 (background) or a colour number 1..palette.size().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picfile {

// Bounds every reader enforces before it trusts a picture file.
constexpr int kMaxEdge = 1024;                   // W and H are 1..kMaxEdge
constexpr int kMaxColors = 255;                  // N, since a cell byte holds the colour number
constexpr uint32_t kMaxPayloadBytes = 16u << 20; // declared (or actual) payload size

struct Rgb
{
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Grey of a colour: the weights sum to 65536, so white stays 255.
inline uint8_t GreyOf(Rgb c)
{
    return uint8_t((19595u * c.r + 38469u * c.g + 7472u * c.b) >> 16);
}

struct PictureData
{
    int width = 0;                 // W, cell columns
    int height = 0;                // H, cell rows
    std::vector<uint32_t> palette; // N words 0x00RRGGBB as stored; the top byte is ignored
    std::vector<uint8_t> cells;    // W * H colour numbers, row by row from the top

    int colorCount() const { return int(palette.size()); }
    int cellCount() const { return width * height; }
    // Colour of colour number k (1..N).
    Rgb color(int k) const
    {
        uint32_t w = palette[std::size_t(k - 1)];
        return Rgb{uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)};
    }
};

} // namespace picfile
