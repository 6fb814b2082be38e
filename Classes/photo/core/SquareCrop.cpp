// Float stepping kept as the game has always sampled, so a photo taken on one
// build crops the same on another.
#include "photo/core/SquareCrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void get_image_square_data(const uint8_t* src, int width, int height, uint8_t* dst, int n)
{
    if (!src || !dst || width < 1 || height < 1 || n < 1) return;
    const int m = std::min(width, height);
    const int xoff = (width - m) / 2;
    const int yoff = (height - m) / 2;
    const float step = float(m) / float(n);
    const size_t rowBytes = size_t(n) * 4;
    int rows = 0;
    for (float y = float(yoff) + 0.001f; y < float(yoff + m) && rows < n; y += step, ++rows) {
        const int sy = std::clamp(int(std::floor(y)), 0, height - 1);
        const uint8_t* srcRow = src + size_t(sy) * size_t(width) * 4;
        uint8_t* out = dst + size_t(rows) * rowBytes;
        int cols = 0;
        for (float x = float(xoff) + 0.001f; x < float(xoff + m) && cols < n; x += step, ++cols) {
            const int sx = std::clamp(int(std::floor(x)), 0, width - 1);
            std::memcpy(out + size_t(cols) * 4, srcRow + size_t(sx) * 4, 4);
        }
        // cols >= 1: the first sample lies inside the square.
        for (; cols < n; ++cols) std::memcpy(out + size_t(cols) * 4, out + size_t(cols - 1) * 4, 4);
    }
    for (; rows < n; ++rows)
        std::memcpy(dst + size_t(rows) * rowBytes, dst + size_t(rows - 1) * rowBytes, rowBytes);
}
