// Sections: UTF-8 and scripts · line breaking · rasterisation.
#include "engine/text/TextLayout.h"

#include "engine/platform/Language.h"

#include <algorithm>
#include <cmath>

namespace te {

namespace {

// Font sizes from layout files and code are bounded so a bad value cannot ask
// for a gigantic glyph cache or image.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxImageSideText = 4096;

bool isHangul(uint32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}
bool isKana(uint32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}
bool isHan(uint32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
// Characters between which a line may break without a space.
bool isWide(uint32_t c)
{
    return isHan(c) || isKana(c) || isHangul(c) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
// Punctuation that must not start a line.
bool noBreakBefore(uint32_t c)
{
    static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B,
                                     0xFF09, 0x300D, 0x300F, 0x3011, 0x201D, 0x2019, ',',    '.',
                                     '!',    '?',    ':',    ';',    ')',    ']',    '}'};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}
bool isSpace(uint32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Set off by a space yet bound to the word before it: French ! ? : ; and
// closing guillemets, and a dash ("Bravo !", "с Shift — 11–20").
bool staysWithWordBefore(uint32_t c)
{
    static const uint32_t kList[] = {'!', '?', ':', ';', 0xBB, 0x203A, 0x2013, 0x2014};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}
// Set off by a space yet bound to the word after it: opening guillemets.
bool staysWithWordAfter(uint32_t c)
{
    return c == 0xAB || c == 0x2039;
}
bool isLetter(uint32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x4FF);
}

struct Measured
{
    uint32_t cp;
    int face;
    float advance;
};

} // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

FontScript scriptForText(const std::vector<uint32_t>& cps)
{
    bool han = false;
    for (uint32_t c : cps) {
        if (isHangul(c)) return FontScript::Korean;
        if (isKana(c)) return FontScript::Japanese;
        han = han || isHan(c);
    }
    if (!han) return FontScript::Default;
    switch (currentLanguage()) {
    case LanguageType::ChineseTraditional:
        return FontScript::ChineseTraditional;
    case LanguageType::Japanese:
        return FontScript::Japanese;
    case LanguageType::Korean:
        return FontScript::Korean;
    default:
        return FontScript::ChineseSimplified;
    }
}

// ---- line breaking

TextLayout layoutText(const std::string& text, const TextStyle& style)
{
    TextLayout out;
    FontLibrary& lib = FontLibrary::instance();
    float fs = std::isfinite(style.fontSize) ? style.fontSize : 12.f;
    out.pixelSize = std::clamp(int(std::lround(fs)), 1, kMaxPixelSize);
    std::vector<uint32_t> cps = decodeUtf8(text);
    out.script = scriptForText(cps);
    float boxW = std::isfinite(style.dimensions.width) ? std::max(0.f, style.dimensions.width) : 0.f;
    float boxH = std::isfinite(style.dimensions.height) ? std::max(0.f, style.dimensions.height) : 0.f;

    std::vector<Measured> gs;
    gs.reserve(cps.size());
    int ascent = 0, descent = 0, skip = 0;
    auto useFace = [&](TTF_Font* f) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::min(descent, TTF_FontDescent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
    };
    if (TTF_Font* primary = lib.font(style.family, out.script, 0, out.pixelSize)) useFace(primary);
    for (uint32_t cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            gs.push_back({cp, -1, 0});
            continue;
        }
        if (cp == '\t') cp = ' ';
        int face = lib.faceFor(style.family, out.script, cp);
        TTF_Font* f = lib.font(style.family, out.script, face < 0 ? 0 : face, out.pixelSize);
        int adv = 0;
        if (f) {
            if (face > 0) useFace(f);
            int minx, maxx, miny, maxy;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
        }
        gs.push_back({cp, face, float(adv)});
    }
    float lineHeight = float(std::max(skip, ascent - descent));
    if (lineHeight <= 0) lineHeight = float(out.pixelSize);

    struct Line
    {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && isSpace(gs[e - 1].cp)) --e; // trailing spaces take no room
        float w = 0;
        for (size_t k = b; k < e; ++k) w += gs[k].advance;
        return w;
    };
    bool kept = !style.keepLines.empty();
    for (const TextLine& l : style.keepLines) kept = kept && l.begin <= l.end && l.end <= gs.size();
    if (kept)
        for (const TextLine& l : style.keepLines) lines.push_back({l.begin, l.end, widthOf(l.begin, l.end)});
    size_t start = 0;
    float width = 0;
    size_t lastBreak = 0; // 0 = none yet on this line
    for (size_t i = kept ? gs.size() : 0; i < gs.size(); ++i) {
        const Measured& g = gs[i];
        if (g.cp == '\n') {
            lines.push_back({start, i, widthOf(start, i)});
            start = i + 1;
            width = 0;
            lastBreak = 0;
            continue;
        }
        if (i > start) {
            uint32_t prev = gs[i - 1].cp;
            // A one-letter word ("с", "à", "a") is not left at a line's end either.
            const bool oneLetterBefore =
                i >= 2 && isLetter(gs[i - 2].cp) && (i == 2 || isSpace(gs[i - 3].cp) || gs[i - 3].cp == '\n');
            const bool afterSpace = isSpace(prev) && !isSpace(g.cp) && !staysWithWordBefore(g.cp) &&
                                    !(i >= 2 && staysWithWordAfter(gs[i - 2].cp)) && !oneLetterBefore;
            bool opportunity =
                afterSpace || ((isWide(g.cp) || isWide(prev)) && !noBreakBefore(g.cp) && !isSpace(g.cp));
            if (opportunity) lastBreak = i;
        }
        if (boxW > 0 && !isSpace(g.cp) && width + g.advance > boxW && i > start) {
            size_t end = lastBreak > start ? lastBreak : i;
            lines.push_back({start, end, widthOf(start, end)});
            start = end;
            while (start < gs.size() && isSpace(gs[start].cp)) ++start;
            width = 0;
            lastBreak = 0;
            i = start - 1; // lay the rest out again from the new line's start
            continue;
        }
        width += g.advance;
    }
    if (!kept) lines.push_back({start, gs.size(), widthOf(start, gs.size())});

    float textW = 0;
    for (const Line& l : lines) textW = std::max(textW, l.width);
    float textH = lineHeight * float(lines.size());
    out.size.width = boxW > 0 ? boxW : std::ceil(textW);
    out.size.height = boxH > 0 ? boxH : std::ceil(textH);
    out.lineCount = int(lines.size());
    out.widestLine = textW;
    for (const Line& l : lines) out.lines.push_back({l.begin, l.end});
    if (text.empty()) out.size = Size(boxW, boxH);

    float top = 0;
    if (style.vAlign == TextVAlignment::Center) top = std::floor((out.size.height - textH) * 0.5f);
    if (style.vAlign == TextVAlignment::Bottom) top = out.size.height - textH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = 0;
        if (style.hAlign == TextHAlignment::Center) x = std::floor((out.size.width - l.width) * 0.5f);
        if (style.hAlign == TextHAlignment::Right) x = out.size.width - l.width;
        float baseline = top + lineHeight * float(li) + float(ascent);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Measured& g = gs[k];
            if (g.cp == '\n') continue;
            if (!isSpace(g.cp)) out.glyphs.push_back({g.cp, g.face, x, baseline});
            x += g.advance;
        }
    }
    return out;
}

// ---- rasterisation

namespace {

void blitGlyph(std::vector<uint8_t>& coverage, int w, int h, SDL_Surface* s, int left, int top)
{
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= h) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= w) continue;
            uint8_t a = uint8_t(row[x] >> 24);
            uint8_t& c = coverage[size_t(ty) * w + tx];
            c = std::max(c, a);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
}

std::vector<uint8_t> boxBlur(const std::vector<uint8_t>& src, int w, int h, int r)
{
    std::vector<uint8_t> tmp(src.size()), out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0, n = 0;
            for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k, ++n)
                sum += src[size_t(y) * w + k];
            tmp[size_t(y) * w + x] = uint8_t(sum / std::max(1, n));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0, n = 0;
            for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k, ++n)
                sum += tmp[size_t(k) * w + x];
            out[size_t(y) * w + x] = uint8_t(sum / std::max(1, n));
        }
    return out;
}

} // namespace

RasterizedText rasterizeText(const TextLayout& layout, const TextStyle& style, Color4B color,
                             const TextShadow& shadow)
{
    RasterizedText out;
    int boxW = std::min(kMaxImageSideText, int(std::ceil(layout.size.width)));
    int boxH = std::min(kMaxImageSideText, int(std::ceil(layout.size.height)));
    if (boxW <= 0 || boxH <= 0) return out;

    int sdx = 0, sdy = 0, blur = 0;
    if (shadow.enabled) {
        sdx = int(std::lround(std::clamp(shadow.offset.x, -256.f, 256.f)));
        sdy = int(std::lround(std::clamp(shadow.offset.y, -256.f, 256.f)));
        blur = std::clamp(shadow.blur, 0, 32);
    }
    // Margins so a shadow is not cut off at the box's edges.
    int left = std::max(0, -sdx) + blur, right = std::max(0, sdx) + blur;
    int topM = std::max(0, sdy) + blur, bottom = std::max(0, -sdy) + blur;
    int w = boxW + left + right, h = boxH + topM + bottom;

    std::vector<uint8_t> coverage(size_t(w) * h, 0);
    FontLibrary& lib = FontLibrary::instance();
    const SDL_Color white{255, 255, 255, 255};
    for (const PlacedGlyph& g : layout.glyphs) {
        TTF_Font* f = lib.font(style.family, layout.script, g.face < 0 ? 0 : g.face, layout.pixelSize);
        if (!f) continue;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, g.codepoint, white);
        if (!s) continue;
        int minx = 0, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(f, g.codepoint, &minx, &maxx, &miny, &maxy, &adv);
        int gx = left + int(std::lround(g.x)) + std::min(0, minx);
        int gy = topM + int(std::lround(g.baseline)) - TTF_FontAscent(f);
        blitGlyph(coverage, w, h, s, gx, gy);
        SDL_FreeSurface(s);
    }

    std::vector<uint8_t> shadowCov;
    if (shadow.enabled) {
        shadowCov.assign(coverage.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x - sdx, sy = y + sdy; // y grows downwards in the image
                if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                    shadowCov[size_t(y) * w + x] = coverage[size_t(sy) * w + sx];
            }
        if (blur > 0) shadowCov = boxBlur(shadowCov, w, h, blur);
    }

    out.image.width = w;
    out.image.height = h;
    out.image.rgba.assign(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Straight-alpha "over": the text on top of its shadow.
        float ta = coverage[i] / 255.f * color.a / 255.f;
        float sa = shadow.enabled ? shadowCov[i] / 255.f * shadow.color.a / 255.f : 0.f;
        float a = ta + sa * (1 - ta);
        uint8_t* p = &out.image.rgba[i * 4];
        if (a <= 0) continue;
        auto mix = [&](uint8_t tc, uint8_t sc) {
            return uint8_t(std::lround((tc * ta + sc * sa * (1 - ta)) / a));
        };
        p[0] = mix(color.r, shadow.color.r);
        p[1] = mix(color.g, shadow.color.g);
        p[2] = mix(color.b, shadow.color.b);
        p[3] = uint8_t(std::lround(a * 255));
    }
    out.origin = Vec2(float(-left), float(-bottom));
    return out;
}

} // namespace te
