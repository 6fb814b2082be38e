#include "EmojiRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <sys/stat.h>

namespace catbuild {

struct EmojiRenderer::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    std::string error;
};

EmojiRenderer::EmojiRenderer(const std::string& fontPath) : impl_(std::make_unique<Impl>())
{
    Impl& m = *impl_;
    if (FT_Init_FreeType(&m.library) != 0) {
        m.error = "FreeType does not start";
        return;
    }
    if (FT_New_Face(m.library, fontPath.c_str(), 0, &m.face) != 0) {
        m.error = "cannot open the font " + fontPath;
        return;
    }
    if (!FT_HAS_COLOR(m.face) || m.face->num_fixed_sizes < 1) {
        m.error = fontPath + " is not a colour bitmap font";
        return;
    }
    // The largest strike gives the most detail to average down from.
    int best = 0;
    for (int i = 1; i < m.face->num_fixed_sizes; ++i)
        if (m.face->available_sizes[i].y_ppem > m.face->available_sizes[best].y_ppem) best = i;
    if (FT_Select_Size(m.face, best) != 0) {
        m.error = "cannot select the bitmap strike of " + fontPath;
        return;
    }
    m.font = hb_ft_font_create_referenced(m.face);
}

EmojiRenderer::~EmojiRenderer()
{
    if (impl_->font) hb_font_destroy(impl_->font);
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool EmojiRenderer::ok() const
{
    return impl_->font != nullptr;
}
const std::string& EmojiRenderer::error() const
{
    return impl_->error;
}

bool EmojiRenderer::Render(const std::vector<uint32_t>& sequence, RgbaImage& out, std::string* why) const
{
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!ok()) return fail(impl_->error);
    if (sequence.empty()) return fail("empty sequence");

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, sequence.data(), int(sequence.size()), 0, int(sequence.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    // A sequence the font does not join comes out as several glyphs (or as
    // the missing-glyph box): that is not one picture.
    unsigned glyph = count == 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    if (count != 1) return fail("the font draws it as " + std::to_string(count) + " glyphs, not one");
    if (glyph == 0) return fail("the font has no glyph for it");

    FT_Face face = impl_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return fail("the glyph does not load");
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return fail("the glyph is not a colour bitmap");
    if (bm.width == 0 || bm.rows == 0) return fail("the glyph is empty");

    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.pixels.assign(size_t(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            uint8_t* d = out.at(x, y);
            d[0] = src[x * 4 + 2];
            d[1] = src[x * 4 + 1];
            d[2] = src[x * 4 + 0];
            d[3] = src[x * 4 + 3];
        }
    }
    return true;
}

std::string EmojiRenderer::FindFont()
{
    std::string found;
    // A configuration of our own, destroyed after the one question.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // fontconfig always answers with some font; only the emoji font will do.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == "Noto Color Emoji" &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    struct stat st
    {
    };
    if (!found.empty() && stat(found.c_str(), &st) == 0) return found;
    const char* fallback = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    return stat(fallback, &st) == 0 ? fallback : "";
}

} // namespace catbuild
