#include "GlyphText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

namespace tintabel::content {

std::string FindFontFile(const std::string& pattern)
{
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            path = reinterpret_cast<const char*>(file);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return path;
}

struct GlyphText::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphText::GlyphText() : impl_(std::make_unique<Impl>()) {}

GlyphText::~GlyphText()
{
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GlyphText::Open(const std::string& fontFile, int pixelSize, std::string& error)
{
    if (FT_Init_FreeType(&impl_->library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face) != 0) {
        error = "cannot open font " + fontFile;
        return false;
    }
    if (FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize)) != 0) {
        error = "font " + fontFile + " has no size " + std::to_string(pixelSize);
        return false;
    }
    return true;
}

Coverage GlyphText::Render(const std::string& text) const
{
    FT_Face face = impl_->face;
    Coverage out;
    if (!face) return out;
    // Lay the run out on a canvas a little larger than any glyph can reach, then trim.
    const int lineHeight = int(face->size->metrics.height >> 6) + 4;
    const int baseline = int(face->size->metrics.ascender >> 6) + 2;
    int canvasWidth = 4;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0) canvasWidth += int(face->glyph->advance.x >> 6) + 4;
    }
    std::vector<uint8_t> canvas(size_t(canvasWidth) * size_t(lineHeight), 0);
    int penX = 2;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int y = baseline - g->bitmap_top + int(row);
            if (y < 0 || y >= lineHeight) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = penX + g->bitmap_left + int(col);
                if (x < 0 || x >= canvasWidth) continue;
                uint8_t& dst = canvas[size_t(y) * size_t(canvasWidth) + size_t(x)];
                dst = std::max(dst, bm.buffer[int(row) * bm.pitch + int(col)]);
            }
        }
        penX += int(g->advance.x >> 6);
    }
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < lineHeight; ++y) {
        for (int x = 0; x < canvasWidth; ++x) {
            if (canvas[size_t(y) * size_t(canvasWidth) + size_t(x)] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return out;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.values.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.values[size_t(y) * size_t(out.width) + size_t(x)] =
                canvas[size_t(y + minY) * size_t(canvasWidth) + size_t(x + minX)];
        }
    }
    return out;
}

} // namespace tintabel::content
