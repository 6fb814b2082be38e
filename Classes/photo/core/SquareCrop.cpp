// Separable area sampling: each source row is first folded into n cells along
// x, then the rows are folded into n cells along y. A block edge at a fraction
// of a pixel splits that pixel between the two cells by the lengths they
// cover, so every pixel of the square is counted exactly once.
#include "photo/core/SquareCrop.h"

#include "photo/core/LinearLight.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One overlap of a source pixel and a cell along one axis.
struct Tap
{
    int pixel;
    int cell;
    float length;
};

// Pixels 0..m-1 against n cells of side m / n. Taps come cell by cell with
// the pixel never decreasing, so the rows can be folded in one pass.
std::vector<Tap> AxisTaps(int m, int n)
{
    std::vector<Tap> taps;
    taps.reserve(size_t(m) + size_t(n) + 1);
    const double side = double(m) / double(n);
    for (int cell = 0; cell < n; ++cell) {
        const double from = cell * side, to = (cell + 1) * side;
        const int first = int(std::floor(from));
        const int last = std::min(m - 1, int(std::ceil(to)) - 1);
        for (int pixel = first; pixel <= last; ++pixel) {
            const double length = std::min(to, pixel + 1.0) - std::max(from, double(pixel));
            if (length > 1e-9) taps.push_back({pixel, cell, float(length)});
        }
    }
    return taps;
}

// Sums of one row's cells: linear colour times alpha, and alpha, per cell.
// Consecutive taps mostly share a cell, so the sums of the cell at hand stay
// in registers until the cell changes.
void FoldRow(const uint8_t* row, const std::vector<Tap>& xTaps, std::vector<float>& sums)
{
    float r = 0, g = 0, b = 0, a = 0;
    int cell = xTaps.front().cell;
    auto flush = [&] {
        float* s = &sums[size_t(cell) * 4];
        s[0] = r, s[1] = g, s[2] = b, s[3] = a;
    };
    for (const Tap& t : xTaps) {
        if (t.cell != cell) {
            flush();
            cell = t.cell;
            r = g = b = a = 0;
        }
        const uint8_t* p = row + size_t(t.pixel) * 4;
        const float weight = p[3] == 255 ? t.length : t.length * (float(p[3]) / 255.0f);
        r += weight * photo::SrgbToLinear(p[0]);
        g += weight * photo::SrgbToLinear(p[1]);
        b += weight * photo::SrgbToLinear(p[2]);
        a += weight;
    }
    flush();
}

} // namespace

void get_image_square_data(const uint8_t* src, int width, int height, uint8_t* dst, int n)
{
    if (!src || !dst || width < 1 || height < 1 || n < 1) return;
    const int m = std::min(width, height);
    const int xoff = (width - m) / 2;
    const int yoff = (height - m) / 2;
    const std::vector<Tap> taps = AxisTaps(m, n);
    const size_t cells = size_t(n) * size_t(n);
    std::vector<float> rowSums(size_t(n) * 4), sums(cells * 4, 0.0f);
    int foldedRow = -1;
    for (const Tap& ty : taps) {
        if (ty.pixel != foldedRow) {
            foldedRow = ty.pixel;
            const uint8_t* row = src + (size_t(yoff + ty.pixel) * size_t(width) + size_t(xoff)) * 4;
            FoldRow(row, taps, rowSums);
        }
        float* out = &sums[size_t(ty.cell) * size_t(n) * 4];
        for (size_t k = 0; k < rowSums.size(); ++k) out[k] += ty.length * rowSums[k];
    }
    const double side = double(m) / double(n);
    const float area = float(side * side);
    for (size_t i = 0; i < cells; ++i) {
        const float* s = &sums[i * 4];
        uint8_t* p = dst + i * 4;
        if (s[3] * 2.0f < area || s[3] <= 0.0f) {
            std::memset(p, 0, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c) p[c] = photo::LinearToSrgb(s[c] / s[3]);
        p[3] = 255;
    }
}
