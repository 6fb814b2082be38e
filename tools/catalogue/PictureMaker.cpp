#include "PictureMaker.h"

#include <libimagequant.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace catbuild {
namespace {

struct Colour
{
    int r = 0, g = 0, b = 0;
};

// Weighted squared distance; green counts most, as the eye sees it.
int Distance(const Colour& a, const Colour& b)
{
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct LiqDeleter
{
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Quantises the opaque cells; index[i] is the palette entry of opaque cell i.
bool Quantise(const std::vector<uint8_t>& rgba, int count, int maxColors, std::vector<Colour>& palette,
              std::vector<uint8_t>& index, std::string& why)
{
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), std::clamp(maxColors, 2, 256)) != LIQ_OK ||
        liq_set_speed(attr.get(), 1) != LIQ_OK) {
        why = "the quantiser does not start";
        return false;
    }
    // One row of opaque pixels: the background takes no palette entry.
    std::unique_ptr<liq_image, LiqDeleter> image(liq_image_create_rgba(attr.get(), rgba.data(), count, 1, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || raw == nullptr) {
        why = "the quantiser finds no palette";
        return false;
    }
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    // Dithering would scatter single odd cells: flat areas are what a player paints.
    liq_set_dithering_level(result.get(), 0.0f);
    index.assign(size_t(count), 0);
    if (liq_write_remapped_image(result.get(), image.get(), index.data(), index.size()) != LIQ_OK) {
        why = "the quantiser cannot remap";
        return false;
    }
    const liq_palette* pal = liq_get_palette(result.get());
    palette.clear();
    for (unsigned i = 0; i < pal->count; ++i)
        palette.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b});
    return true;
}

// Folds colours into their neighbours, one at a time, until every colour left
// covers at least minCells cells and no two are closer than mergeDistance.
// The rarer of a pair goes, so the picture keeps its main colours exactly.
void FoldColours(const std::vector<Colour>& palette, std::vector<uint8_t>& index, int minCells,
                 int mergeDistance)
{
    const size_t n = palette.size();
    std::vector<int> uses(n, 0);
    for (uint8_t i : index) ++uses[i];
    std::vector<int> target(n);
    for (size_t i = 0; i < n; ++i) target[i] = int(i);
    auto nearest = [&](size_t from, int& distance) {
        int best = -1;
        distance = std::numeric_limits<int>::max();
        for (size_t i = 0; i < n; ++i) {
            if (i == from || uses[i] == 0) continue;
            const int d = Distance(palette[from], palette[i]);
            if (d < distance || (d == distance && uses[i] > uses[size_t(best)])) distance = d, best = int(i);
        }
        return best;
    };
    while (true) {
        int victim = -1, into = -1;
        // A speck first: the rarest colour below minCells.
        for (size_t i = 0; i < n; ++i)
            if (uses[i] > 0 && uses[i] < minCells && (victim < 0 || uses[i] < uses[size_t(victim)]))
                victim = int(i);
        int distance = 0;
        if (victim >= 0) {
            into = nearest(size_t(victim), distance);
        } else {
            // Then the closest pair, while it is closer than mergeDistance.
            int closest = mergeDistance;
            for (size_t i = 0; i < n; ++i) {
                if (uses[i] == 0) continue;
                const int j = nearest(i, distance);
                if (j >= 0 && distance < closest) {
                    closest = distance;
                    const bool iRarer =
                        uses[i] < uses[size_t(j)] || (uses[i] == uses[size_t(j)] && int(i) > j);
                    victim = iRarer ? int(i) : j;
                    into = iRarer ? j : int(i);
                }
            }
        }
        if (victim < 0 || into < 0) break;
        uses[size_t(into)] += uses[size_t(victim)];
        uses[size_t(victim)] = 0;
        for (size_t i = 0; i < n; ++i)
            if (target[i] == victim) target[i] = into;
    }
    for (uint8_t& i : index) i = uint8_t(target[i]);
}

} // namespace

int DefaultMaxColors(int grid)
{
    return std::clamp(8 + grid / 2, 12, 40);
}

bool MakePicture(const RgbaImage& cellsIn, const PictureOptions& options, picfile::PictureData& out,
                 std::string* why)
{
    std::string reason;
    auto fail = [&](const std::string& r) {
        if (why) *why = r;
        return false;
    };
    if (cellsIn.empty()) return fail("the glyph has nothing drawn");
    const int w = cellsIn.width, h = cellsIn.height;
    RgbaImage cells = cellsIn;
    if (options.mirror)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) std::copy_n(cells.at(x, y), 4, cells.at(w - 1 - x, y));

    // Opaque cells, unpremultiplied: an edge cell keeps its true colour
    // instead of fading towards black.
    std::vector<int> opaque; // cell index of each opaque cell
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        const uint8_t* p = &cells.pixels[size_t(i) * 4];
        if (p[3] < options.backgroundAlpha) continue;
        opaque.push_back(i);
        for (int k = 0; k < 3; ++k) rgba.push_back(uint8_t(std::min(255, (p[k] * 255 + p[3] / 2) / p[3])));
        rgba.push_back(255);
    }
    if (opaque.empty()) return fail("no cell is opaque enough to colour");

    std::vector<Colour> palette;
    std::vector<uint8_t> index;
    if (!Quantise(rgba, int(opaque.size()), std::min(options.maxColors, picfile::kMaxColors), palette, index,
                  reason))
        return fail(reason);
    FoldColours(palette, index, options.minCellsPerColor, options.mergeDistance);

    // Palette entry per cell, -1 for background.
    std::vector<int> entry(size_t(w) * h, -1);
    for (size_t k = 0; k < opaque.size(); ++k) entry[size_t(opaque[k])] = index[k];
    // Mirrored colours were equal, so nearest-colour remapping kept them
    // equal; copying the entries once more makes the symmetry a fact rather
    // than a property of the quantiser.
    if (options.mirror)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) entry[size_t(y) * w + (w - 1 - x)] = entry[size_t(y) * w + x];

    // Number the colours in order of first appearance, so every number is used.
    std::vector<int> number(palette.size(), 0);
    out = picfile::PictureData{};
    out.width = w;
    out.height = h;
    out.cells.assign(size_t(w) * h, 0);
    for (size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] < 0) continue;
        int& n = number[size_t(entry[i])];
        if (n == 0) {
            const Colour& c = palette[size_t(entry[i])];
            out.palette.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
            n = int(out.palette.size());
        }
        out.cells[i] = uint8_t(n);
    }
    return true;
}

} // namespace catbuild
