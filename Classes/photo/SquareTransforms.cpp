/*
 * Mirrors and turns square pixel blocks in place, so stored pixels can match what the preview
 * sprite shows. Each transform gives remap a rule naming the source of every target pixel, and
 * OrientSquare chains the mirror and one turn.
 */
#include "photo/SquareTransforms.h"

#include <cstring>
#include <vector>

namespace {

using Pixel = uint32_t;

// Writes new[r][c] = old[from(r, c)] through a copy of the square.
template <class From> void remap(uint8_t* data, int n, From from)
{
    if (!data || n <= 0) return;
    const size_t count = size_t(n) * n;
    std::vector<Pixel> old(count);
    // Reading from a copy is essential: in place, later pixels would read ones already
    // overwritten.
    std::memcpy(old.data(), data, count * sizeof(Pixel));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const auto [sr, sc] = from(r, c);
            std::memcpy(data + (size_t(r) * n + c) * sizeof(Pixel), &old[size_t(sr) * n + sc], sizeof(Pixel));
        }
}

struct RowCol
{
    int r, c;
};

} // namespace

void PixelDataFilpX(uint8_t* data, int n)
{
    remap(data, n, [n](int r, int c) { return RowCol{r, n - 1 - c}; });
}

void PixelDataRotate90(uint8_t* data, int n)
{
    // Rows a b / c d become c a / d b.
    remap(data, n, [n](int r, int c) { return RowCol{n - 1 - c, r}; });
}

void PixelDataRotate180(uint8_t* data, int n)
{
    remap(data, n, [n](int r, int c) { return RowCol{n - 1 - r, n - 1 - c}; });
}

void PixelDataRotate270(uint8_t* data, int n)
{
    remap(data, n, [n](int r, int c) { return RowCol{c, n - 1 - r}; });
}

namespace photo {

void OrientSquare(uint8_t* data, int n, bool mirrorX, int orientation)
{
    // The order matters: a b / c d mirrored, then turned by 90, gives d b / c a; the other way
    // round gives a c / b d.
    if (mirrorX) PixelDataFilpX(data, n);
    switch (orientation) {
    case 90:
        PixelDataRotate90(data, n);
        break;
    case 180:
        PixelDataRotate180(data, n);
        break;
    case 270:
        PixelDataRotate270(data, n);
        break;
    default:
        break;
    }
}

} // namespace photo
