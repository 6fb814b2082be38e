#include "GridScaler.h"

#include <algorithm>
#include <cmath>

namespace catbuild {
namespace {

struct Box
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open
};

bool DrawnBox(const RgbaImage& img, Box& box)
{
    box = {img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[3] > kCropAlpha) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    return box.x1 > box.x0 && box.y1 > box.y0;
}

// Overlap of [a0, a1) with the pixel [p, p + 1).
double Cover(double a0, double a1, int p)
{
    return std::max(0.0, std::min(a1, p + 1.0) - std::max(a0, double(p)));
}

} // namespace

RgbaImage ScaleToGrid(const RgbaImage& glyph, int grid, int minEdge, bool evenWidth)
{
    RgbaImage out;
    Box box;
    if (glyph.empty() || grid < 1 || !DrawnBox(glyph, box)) return out;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    const double step = double(std::max(bw, bh)) / grid; // source pixels per cell
    auto cellsFor = [&](int extent) {
        return std::clamp(int(std::lround(extent / step)), std::min(minEdge, grid), grid);
    };
    out.width = cellsFor(bw);
    out.height = cellsFor(bh);
    if (evenWidth && out.width % 2 != 0) ++out.width;
    out.pixels.assign(size_t(out.width) * out.height * 4, 0);
    // Centre the drawn part on the cells; whatever lies outside the source is transparent.
    const double ox = box.x0 + bw / 2.0 - out.width * step / 2.0;
    const double oy = box.y0 + bh / 2.0 - out.height * step / 2.0;
    const double cellArea = step * step;

    for (int cy = 0; cy < out.height; ++cy) {
        const double sy0 = oy + cy * step, sy1 = sy0 + step;
        for (int cx = 0; cx < out.width; ++cx) {
            const double sx0 = ox + cx * step, sx1 = sx0 + step;
            double acc[4] = {0, 0, 0, 0};
            for (int y = std::max(0, int(std::floor(sy0))); y < std::min(glyph.height, int(std::ceil(sy1)));
                 ++y) {
                const double wy = Cover(sy0, sy1, y);
                for (int x = std::max(0, int(std::floor(sx0)));
                     x < std::min(glyph.width, int(std::ceil(sx1))); ++x) {
                    const double w = wy * Cover(sx0, sx1, x);
                    const uint8_t* p = glyph.at(x, y);
                    for (int k = 0; k < 4; ++k) acc[k] += w * p[k];
                }
            }
            uint8_t* d = out.at(cx, cy);
            for (int k = 0; k < 4; ++k) d[k] = uint8_t(std::clamp(std::lround(acc[k] / cellArea), 0L, 255L));
        }
    }
    return out;
}

} // namespace catbuild
