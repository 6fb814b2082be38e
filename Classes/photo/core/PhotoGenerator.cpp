// libimagequant at its slowest, most careful speed and without dithering, then
// colours that look alike merged, then the indices back to colours through an
// indexed PNG made and read by lodepng, then numbering.
//
// Why these settings: the cells are already the photo's averages, and a
// player colours cells, not dots. Dithering scatters neighbouring palette
// colours over smooth areas, which raises each cell's error and makes speckle
// to colour; speed 1 lets the quantiser refine its palette longest, which on
// at most 80 x 80 cells costs a millisecond or two.
#include "photo/core/PhotoGenerator.h"

#include "photo/core/PaletteMerge.h"
#include "photo/core/PaletteRefine.h"

#include <libimagequant.h>
#include <lodepng.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

// The OpenMP runtime under libimagequant (GCC's); declared here so that no
// other runtime's header is picked up.
extern "C" {
void omp_set_num_threads(int count);
int omp_get_max_threads(void);
}

namespace photo {

namespace {

// The quantiser runs on one OpenMP thread. Its bytes are the same on one or
// many, but a square of at most 80 x 80 takes about 2 ms alone and tens of
// milliseconds with a team of threads on a busy machine. The setting belongs
// to the calling thread only and is given back afterwards.
class OneOpenMpThread
{
public:
    OneOpenMpThread() : before_(omp_get_max_threads()) { omp_set_num_threads(1); }
    ~OneOpenMpThread() { omp_set_num_threads(before_); }

private:
    int before_;
};

constexpr int kQuantiserSpeed = 1;
constexpr int kRefineRounds = 4;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

struct LiqFree
{
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Quantises and remaps; fills indices (n * n) and palette (RGBA, 4 per entry).
bool Quantise(const uint8_t* square, int n, int maxColors, std::vector<uint8_t>& indices,
              std::vector<uint8_t>& palette, std::string* error)
{
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    if (!attr) return Fail(error, "quantiser could not start");
    std::unique_ptr<liq_image, LiqFree> image(liq_image_create_rgba(attr.get(), square, n, n, 0));
    if (!image) return Fail(error, "quantiser refused the image");
    if (liq_set_max_colors(attr.get(), maxColors) != LIQ_OK)
        return Fail(error, "quantiser refused the limit");
    if (liq_set_speed(attr.get(), kQuantiserSpeed) != LIQ_OK)
        return Fail(error, "quantiser refused the speed");
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw)
        return Fail(error, "quantisation failed");
    std::unique_ptr<liq_result, LiqFree> result(raw);
    if (liq_set_dithering_level(result.get(), 0.0f) != LIQ_OK)
        return Fail(error, "quantiser refused to stop dithering");
    indices.assign(size_t(n) * size_t(n), 0);
    if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) != LIQ_OK)
        return Fail(error, "remapping failed");
    const liq_palette* pal = liq_get_palette(result.get());
    if (!pal || pal->count == 0) return Fail(error, "quantiser gave no palette");
    palette.clear();
    for (unsigned i = 0; i < pal->count; ++i) {
        const liq_color c = pal->entries[i];
        palette.insert(palette.end(), {c.r, c.g, c.b, c.a});
    }
    return true;
}

struct LodeState
{
    LodePNGState state;
    LodeState() { lodepng_state_init(&state); }
    ~LodeState() { lodepng_state_cleanup(&state); }
};

// Every pixel ends up carrying its palette entry as RGBA.
bool RoundTrip(const std::vector<uint8_t>& indices, const std::vector<uint8_t>& palette, int n,
               std::vector<uint8_t>& rgba, std::string* error)
{
    LodeState lode;
    LodePNGState& s = lode.state;
    s.info_raw.colortype = LCT_PALETTE;
    s.info_raw.bitdepth = 8;
    s.info_png.color.colortype = LCT_PALETTE;
    s.info_png.color.bitdepth = 8;
    for (size_t i = 0; i + 3 < palette.size(); i += 4) {
        const uint8_t* c = &palette[i];
        if (lodepng_palette_add(&s.info_png.color, c[0], c[1], c[2], c[3]) ||
            lodepng_palette_add(&s.info_raw, c[0], c[1], c[2], c[3]))
            return Fail(error, "palette not accepted by the PNG encoder");
    }
    unsigned char* png = nullptr;
    size_t pngSize = 0;
    const unsigned encoded = lodepng_encode(&png, &pngSize, indices.data(), unsigned(n), unsigned(n), &s);
    std::unique_ptr<unsigned char, decltype(&free)> pngHold(png, &free);
    if (encoded) return Fail(error, std::string("indexed PNG not encoded: ") + lodepng_error_text(encoded));
    unsigned char* pixels = nullptr;
    unsigned w = 0, h = 0;
    const unsigned decoded = lodepng_decode_memory(&pixels, &w, &h, png, pngSize, LCT_RGBA, 8);
    std::unique_ptr<unsigned char, decltype(&free)> pixelsHold(pixels, &free);
    if (decoded) return Fail(error, std::string("indexed PNG not decoded: ") + lodepng_error_text(decoded));
    if (w != unsigned(n) || h != unsigned(n)) return Fail(error, "indexed PNG decoded at the wrong size");
    rgba.assign(pixels, pixels + size_t(n) * size_t(n) * 4);
    return true;
}

void Number(const std::vector<uint8_t>& rgba, int n, GeneratedPicture& out)
{
    picfile::PictureData& pic = out.picture;
    pic.width = n;
    pic.height = n;
    pic.cells.assign(size_t(n) * size_t(n), 0);
    std::unordered_map<uint32_t, uint8_t> numberOf;
    for (size_t i = 0; i < pic.cells.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        if (p[3] == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255)) continue;
        const uint32_t key = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        auto [it, added] = numberOf.try_emplace(key, uint8_t(0));
        if (added) {
            pic.palette.push_back(key);
            it->second = uint8_t(pic.palette.size());
        }
        pic.cells[i] = it->second;
        ++out.totalGrids;
    }
}

// How many colours the picture will show: used, opaque and not white.
int ShownColours(const std::vector<uint8_t>& indices, const std::vector<uint8_t>& palette)
{
    const size_t entries = palette.size() / 4;
    std::vector<bool> used(entries, false);
    for (uint8_t i : indices)
        if (i < entries) used[i] = true;
    int shown = 0;
    for (size_t k = 0; k < entries; ++k) {
        const uint8_t* c = &palette[k * 4];
        if (used[k] && c[3] != 0 && !(c[0] == 255 && c[1] == 255 && c[2] == 255)) ++shown;
    }
    return shown;
}

// The mean CIEDE2000 the cells would have with these colours.
double MeanError(const uint8_t* square, int n, const std::vector<uint8_t>& indices,
                 const std::vector<uint8_t>& palette)
{
    std::vector<uint8_t> rgba(indices.size() * 4, 0);
    for (size_t i = 0; i < indices.size(); ++i)
        if (size_t(indices[i]) * 4 + 3 < palette.size())
            std::memcpy(&rgba[i * 4], &palette[indices[i] * 4], 4);
    return MeasureFidelity(square, rgba.data(), n).meanDeltaE;
}

// One quantisation at a colour limit with alike colours merged, and how many
// colours the picture will show (opaque, not white, used by a cell).
struct Quantised
{
    std::vector<uint8_t> indices, palette;
    int merged = 0;
    int shown = 0;
};

bool QuantiseAndMerge(const uint8_t* square, int n, int limit, Quantised& q, std::string* error)
{
    if (!Quantise(square, n, limit, q.indices, q.palette, error)) return false;
    RefinePalette(square, n, q.indices, q.palette, kRefineRounds);
    q.merged = MergeAlikeColours(q.indices, q.palette);
    // The cells of a merged colour may look closer to a third one; a second
    // pass settles them, and may bring two colours alike again.
    if (q.merged > 0) {
        RefinePalette(square, n, q.indices, q.palette, kRefineRounds);
        q.merged += MergeAlikeColours(q.indices, q.palette);
    }
    q.shown = ShownColours(q.indices, q.palette);
    return true;
}

} // namespace

bool GeneratePicture(const uint8_t* square, int n, int maxColors, GeneratedPicture& out, std::string* error)
{
    out = GeneratedPicture{};
    if (!square) return Fail(error, "no square");
    if (n < 1 || n > picfile::kMaxEdge)
        return Fail(error, "grid side " + std::to_string(n) + " out of range");
    if (maxColors < kMinColorLimit || maxColors > kMaxColorLimit)
        return Fail(error, "colour limit " + std::to_string(maxColors) + " out of range");
    std::vector<uint8_t> indices, palette, rgba;
    const OneOpenMpThread oneThread;
    Quantised best;
    if (!QuantiseAndMerge(square, n, maxColors, best, error)) return false;
    // Merging leaves places of the limit unused; asked for that many more, the
    // quantiser fills them with colours that differ, as long as what survives
    // the merge still fits the limit.
    int limit = maxColors;
    for (int round = 0; round < 3 && best.merged > 0 && best.shown < maxColors; ++round) {
        limit += maxColors - best.shown;
        if (limit > kMaxColorLimit) break;
        Quantised wider;
        if (!QuantiseAndMerge(square, n, limit, wider, nullptr) || wider.shown > maxColors) break;
        // More colours asked for can merge down to fewer that fit worse.
        if (MeanError(square, n, wider.indices, wider.palette) <
            MeanError(square, n, best.indices, best.palette))
            best = std::move(wider);
    }
    indices = std::move(best.indices);
    palette = std::move(best.palette);
    // What the merges still leave free goes to the cells that look worst.
    if (best.shown < maxColors) AddColoursWhereWorst(square, n, indices, palette, maxColors - best.shown);
    GeneratedPicture made;
    made.mergedColours = best.merged;
    if (!RoundTrip(indices, palette, n, rgba, error)) return false;
    Number(rgba, n, made);
    made.fidelity = MeasureFidelity(square, rgba.data(), n);
    out = std::move(made);
    return true;
}

} // namespace photo
