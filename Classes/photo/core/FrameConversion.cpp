// Two source rows share a chroma row, and two columns share a pair, so the
// three chroma terms are worked out once per 2 x 2 block.
#include "photo/core/FrameConversion.h"

namespace {

inline uint8_t Clamp(int v)
{
    return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline void Put(uint8_t* p, int y, int d0, int d1, int d2)
{
    p[0] = Clamp(y + d0);
    p[1] = Clamp(y + d1);
    p[2] = Clamp(y + d2);
    p[3] = 255;
}

} // namespace

void nv21_to_rgba(int width, int height, const uint8_t* src, uint8_t* dst)
{
    if (width <= 0 || height <= 0 || (width & 1) || (height & 1) || !src || !dst) return;
    const size_t w = size_t(width);
    const uint8_t* chroma = src + w * size_t(height);
    for (int i = 0; i < height; i += 2) {
        const uint8_t* y0 = src + size_t(i) * w;
        const uint8_t* y1 = y0 + w;
        const uint8_t* vu = chroma + size_t(i / 2) * w;
        uint8_t* out0 = dst + size_t(height - 1 - i) * w * 4;
        uint8_t* out1 = dst + size_t(height - 2 - i) * w * 4;
        for (size_t j = 0; j < w; j += 2) {
            const int v = int(vu[j]) - 128;
            const int u = int(vu[j + 1]) - 128;
            // Integer division truncates toward zero, exactly as each term needs.
            const int d0 = (177 * v) / 100;
            const int d1 = (34 * v) / (-100) + (71 * u) / (-100);
            const int d2 = (140 * u) / 100;
            Put(out0 + j * 4, y0[j], d0, d1, d2);
            Put(out0 + j * 4 + 4, y0[j + 1], d0, d1, d2);
            Put(out1 + j * 4, y1[j], d0, d1, d2);
            Put(out1 + j * 4 + 4, y1[j + 1], d0, d1, d2);
        }
    }
}
