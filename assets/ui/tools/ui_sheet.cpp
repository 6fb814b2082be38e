// tintabel-ui-sheet: draws every given PNG on one contact sheet, each on a checker
// so white and transparent art stays visible, labelled with its path, for people
// to look the UI art over at a glance.
//
//   tintabel-ui-sheet OUT.png ROOT_DIR FILE.png …   (FILE paths relative to ROOT_DIR)
#include "GlyphText.h"
#include "RgbaImage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tintabel::content;

namespace {

constexpr int kCell = 200; // square picture area of one entry
constexpr int kLabel = 34; // room for the two label lines under it
constexpr int kColumns = 8;
constexpr int kMargin = 10;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tintabel-ui-sheet: %s\n", message.c_str());
    return 1;
}

// Box-filtered shrink (or plain copy) so the picture fits max × max.
RgbaImage FitInto(const RgbaImage& src, int max)
{
    const double f = std::min(1.0, double(max) / double(std::max(src.width, src.height)));
    // Tiny art (one pixel, patterns) is blown up by whole steps so it stays visible.
    int grow = 1;
    if (f >= 1.0) grow = std::max(1, std::min(8, max / std::max(src.width, src.height)));
    if (grow > 1 && std::max(src.width, src.height) * 2 <= max) {
        RgbaImage out(src.width * grow, src.height * grow);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) std::copy_n(src.at(x / grow, y / grow), 4, out.at(x, y));
        return out;
    }
    if (f >= 1.0) return src;
    const int w = std::max(1, int(src.width * f)), h = std::max(1, int(src.height * f));
    RgbaImage out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = src.at(sx, sy);
                    // Premultiplied, so transparent pixels add no colour.
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * p[3] / 255.0;
                    acc[3] += p[3];
                    ++n;
                }
            }
            uint8_t* d = out.at(x, y);
            const double a = acc[3] / n;
            for (int c = 0; c < 3; ++c) d[c] = a > 0 ? uint8_t(std::min(255.0, acc[c] / n * 255.0 / a)) : 0;
            d[3] = uint8_t(a);
        }
    }
    return out;
}

void DrawText(RgbaImage& sheet, const GlyphText& font, const std::string& text, int x, int y, int maxWidth)
{
    const Coverage cov = font.Render(text);
    for (int cy = 0; cy < cov.height; ++cy) {
        for (int cx = 0; cx < std::min(cov.width, maxWidth); ++cx) {
            const int a = cov.values[size_t(cy) * size_t(cov.width) + size_t(cx)];
            if (x + cx >= sheet.width || y + cy >= sheet.height) continue;
            uint8_t* d = sheet.at(x + cx, y + cy);
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((40 * a + d[c] * (255 - a)) / 255);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return Fail("usage: tintabel-ui-sheet OUT.png ROOT_DIR FILE.png …");
    const std::string root = std::string(argv[2]) + "/";
    std::vector<std::string> files(argv + 3, argv + argc);

    const std::string fontFile = FindFontFile("DejaVu Sans");
    GlyphText font;
    std::string error;
    if (fontFile.empty() || !font.Open(fontFile, 12, error)) return Fail("no label font: " + error);

    const int rows = (int(files.size()) + kColumns - 1) / kColumns;
    RgbaImage sheet(kMargin + kColumns * (kCell + kMargin), kMargin + rows * (kCell + kLabel + kMargin));
    for (size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = 255;

    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = kMargin + int(i % kColumns) * (kCell + kMargin);
        const int cy = kMargin + int(i / kColumns) * (kCell + kLabel + kMargin);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const uint8_t v = ((x / 10 + y / 10) % 2) ? 214 : 236;
                uint8_t* d = sheet.at(cx + x, cy + y);
                d[0] = d[1] = d[2] = v;
            }
        }
        RgbaImage art;
        if (!ReadRgbaPng(root + files[i], art, error)) return Fail(error);
        const RgbaImage fitted = FitInto(art, kCell);
        BlendOver(sheet, fitted, cx + (kCell - fitted.width) / 2, cy + (kCell - fitted.height) / 2);
        DrawText(sheet, font, files[i], cx, cy + kCell + 3, kCell);
        DrawText(sheet, font, std::to_string(art.width) + " x " + std::to_string(art.height), cx,
                 cy + kCell + 18, kCell);
    }
    if (!WriteRgbaPng(argv[1], sheet, error)) return Fail(error);
    return 0;
}
