#include "editor/logic/ExportSquare.h"

#include <algorithm>

RectRange GetRectRange(const Canvas& canvas)
{
    int i = Canvas::kColumns, i2 = -1, j = Canvas::kRows, j2 = -1;
    for (int x = 0; x < Canvas::kColumns; ++x) {
        for (int y = 0; y < Canvas::kRows; ++y) {
            if (canvas.IsEmpty(x, y)) continue;
            i = std::min(i, x);
            i2 = std::max(i2, x);
            j = std::min(j, y);
            j2 = std::max(j2, y);
        }
    }
    RectRange r{i, i2, j, j2, 0, 0, 0, 0};
    // C's division truncates toward zero, as the widening wants for the empty case too.
    int f = std::max(i - (i2 - i) / 10, 0);
    int e = std::min(i2 + (i2 - i) / 10, 99);
    int c = std::max(j - (j2 - j) / 10, 0);
    int b = std::min(j2 + (j2 - j) / 10, 99);
    if (e - f > b - c) {
        const int extra = (e - f) - (b - c), g = extra / 2;
        c -= g;
        b += extra - g;
    } else if (e - f < b - c) {
        const int extra = (b - c) - (e - f), g = extra / 2;
        f -= g;
        e += extra - g;
    }
    r.x = f;
    r.y = c;
    r.width = e - f + 1;
    r.height = b - c + 1;
    return r;
}

ImageBuffer GetImage(const Canvas& canvas, const RectRange& range)
{
    ImageBuffer image;
    image.channels = 4;
    if (range.Empty()) return image;
    image.width = range.width;
    image.height = range.height;
    image.pixels.assign(size_t(range.width) * size_t(range.height) * 4, 0);
    for (int py = 0; py < range.height; ++py) {
        for (int px = 0; px < range.width; ++px) {
            const int x = range.x + px, y = range.y + range.height - 1 - py;
            if (!Canvas::OnRange(x, y) || canvas.IsEmpty(x, y)) continue;
            const Rgb c = canvas.At(x, y);
            uint8_t* p = &image.pixels[(size_t(py) * size_t(range.width) + size_t(px)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return image;
}

ImageBuffer ToRgbOnWhite(const ImageBuffer& rgba)
{
    ImageBuffer rgb;
    rgb.channels = 3;
    if (!rgba.Valid() || rgba.channels != 4) return rgb;
    rgb.width = rgba.width;
    rgb.height = rgba.height;
    rgb.pixels.assign(size_t(rgb.width) * size_t(rgb.height) * 3, 255);
    for (size_t i = 0, n = size_t(rgb.width) * size_t(rgb.height); i < n; ++i) {
        if (rgba.pixels[i * 4 + 3] == 0) continue;
        for (int k = 0; k < 3; ++k) rgb.pixels[i * 3 + k] = rgba.pixels[i * 4 + k];
    }
    return rgb;
}

int ReopenOrigin(int size)
{
    return int(50.0f - float(size) / 2.0f);
}
