// Sections: the two blends · rectangles and clipping · copies · fills.
#include "engine/render/SoftwareDraw.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace te::soft {
namespace {

// ---- the two blends

// An unscaled, unmodulated copy (SDL's BlitRGBtoRGBPixelAlphaMMX): each
// channel's two products are shifted down apart; alpha counts as 255.
inline uint32_t BlendPlain(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    const uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
    const uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
    const uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
    const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * na) >> 8);
    return alpha << 24 | r << 16 | g << 8 | b;
}

struct Modulation
{
    uint32_t r, g, b, a;
};

// A scaled or modulated copy (SDL's generated ARGB8888 blitters): modulate,
// premultiply, then blend, each step divided by 255 and truncated.
inline uint32_t BlendModulated(uint32_t s, uint32_t d, const Modulation& m)
{
    const uint32_t sa = (s >> 24) * m.a / 255;
    if (sa == 0) return d; // adds nothing and keeps every channel
    uint32_t sr = ((s >> 16) & 255) * m.r / 255, sg = ((s >> 8) & 255) * m.g / 255,
             sb = (s & 255) * m.b / 255;
    if (sa == 255) return 0xff000000u | sr << 16 | sg << 8 | sb;
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const uint32_t na = 255 - sa;
    const uint32_t r = sr + na * ((d >> 16) & 255) / 255, g = sg + na * ((d >> 8) & 255) / 255,
                   b = sb + na * (d & 255) / 255, alpha = sa + na * (d >> 24) / 255;
    return alpha << 24 | r << 16 | g << 8 | b;
}

// One blend for a whole copy, chosen as SDL chooses its blitter.
struct Blend
{
    bool plain;
    Modulation m;
    uint32_t operator()(uint32_t s, uint32_t d) const
    {
        return plain ? BlendPlain(s, d) : BlendModulated(s, d, m);
    }
};

Blend BlendFor(SDL_Color tint, bool scaledInPlace)
{
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    return Blend{!modulated && !scaledInPlace, Modulation{tint.r, tint.g, tint.b, tint.a}};
}

// Four pixels at a time where the machine has SSE2, the same integers as the
// scalar blends: x / 255 is (x * 0x8081) >> 23 for every 16-bit x.
#if defined(__SSE2__)
inline __m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

inline __m128i AlphaOf(__m128i lanes)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels as eight 16-bit lanes (b, g, r, a each).
inline __m128i Modulated2(__m128i s, __m128i d, __m128i m)
{
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i sm = Div255(_mm_mullo_epi16(s, m));
    const __m128i sa = AlphaOf(sm);
    const __m128i sp = Div255(_mm_mullo_epi16(sm, _mm_or_si128(sa, alpha255)));
    return _mm_add_epi16(sp, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa))));
}

inline __m128i BlendModulated4(__m128i s, __m128i d, __m128i m)
{
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(Modulated2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z), m),
                            Modulated2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z), m));
}

inline __m128i Plain2(__m128i s, __m128i d)
{
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i a = AlphaOf(s);
    const __m128i sp = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alpha255)), 8);
    return _mm_add_epi16(sp, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)), 8));
}

inline __m128i BlendPlain4(__m128i s, __m128i d)
{
    const __m128i z = _mm_setzero_si128();
    const __m128i mixed = _mm_packus_epi16(Plain2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)),
                                           Plain2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, z), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, kept));
}

// Four source pixels whose modulated alpha is 255: the blend keeps nothing
// of what is under them, so only the modulation is left.
inline __m128i Modulate4(__m128i s, __m128i m)
{
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, z), m)),
                            Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, z), m)));
}

inline __m128i ModulationLanes(const Modulation& m)
{
    return _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r), short(m.g),
                         short(m.b));
}
#endif

// One row: out[i] = blend(in[column(i)], out[i]) for i < w.
template <typename Column>
void BlendRow(uint32_t* out, const uint32_t* in, int w, const Blend& blend, Column column)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i m = ModulationLanes(blend.m);
    // Four pixels that are all clear leave the target as it is, four that
    // are all opaque (and not faded by the modulation) replace it: both
    // without reading it, with the integers the blend itself gives.
    const bool opaqueReplaces = blend.plain || blend.m.a == 255;
    const __m128i alphas = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= w; i += 4) {
        const __m128i s = _mm_set_epi32(int(in[column(i + 3)]), int(in[column(i + 2)]),
                                        int(in[column(i + 1)]), int(in[column(i)]));
        const __m128i a = _mm_and_si128(s, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff) continue;
        if (opaqueReplaces && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend.plain ? s : Modulate4(s, m));
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         blend.plain ? BlendPlain4(s, d) : BlendModulated4(s, d, m));
    }
    if (i < w) {
        // The last one to three pixels go through the same four lanes, put
        // together in registers: through memory every short row would wait
        // on its stores.
        const int n = w - i;
        const uint32_t s1 = n > 1 ? in[column(i + 1)] : 0, s2 = n > 2 ? in[column(i + 2)] : 0;
        const uint32_t d1 = n > 1 ? out[i + 1] : 0, d2 = n > 2 ? out[i + 2] : 0;
        const __m128i s = _mm_set_epi32(0, int(s2), int(s1), int(in[column(i)]));
        const __m128i d = _mm_set_epi32(0, int(d2), int(d1), int(out[i]));
        const __m128i r = blend.plain ? BlendPlain4(s, d) : BlendModulated4(s, d, m);
        out[i] = uint32_t(_mm_cvtsi128_si32(r));
        if (n > 1) out[i + 1] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 4)));
        if (n > 2) out[i + 2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
        return;
    }
#endif
    for (; i < w; ++i) out[i] = blend(in[column(i)], out[i]);
}

// ---- rectangles and clipping

// SDL_UpperBlit's clipping of an unscaled copy: the source to its surface,
// the destination to the clip rectangle, one pixel for one.
bool ClipUnscaled(const Target& t, int sw, int sh, SDL_Rect& from, SDL_Rect& to)
{
    int sx = from.x, sy = from.y, w = from.w, h = from.h;
    if (sx < 0) {
        w += sx;
        to.x -= sx;
        sx = 0;
    }
    w = std::min(w, sw - sx);
    if (sy < 0) {
        h += sy;
        to.y -= sy;
        sy = 0;
    }
    h = std::min(h, sh - sy);
    const SDL_Rect& c = t.clip;
    int d = c.x - to.x;
    if (d > 0) {
        w -= d;
        to.x += d;
        sx += d;
    }
    d = to.x + w - c.x - c.w;
    if (d > 0) w -= d;
    d = c.y - to.y;
    if (d > 0) {
        h -= d;
        to.y += d;
        sy += d;
    }
    d = to.y + h - c.y - c.h;
    if (d > 0) h -= d;
    if (w <= 0 || h <= 0) return false;
    from = SDL_Rect{sx, sy, w, h};
    to.w = w;
    to.h = h;
    return true;
}

// SDL_UpperBlitScaled's clipping of a scaled copy to the clip rectangle, in
// doubles and rounded, so the mapping of the part that shows is SDL's own.
bool ClipScaled(const Target& t, int sw, int sh, SDL_Rect& from, SDL_Rect& to)
{
    const double scaleW = double(to.w) / from.w, scaleH = double(to.h) / from.h;
    double dx0 = to.x, dy0 = to.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    if (sx0 < 0) {
        dx0 -= sx0 * scaleW;
        sx0 = 0;
    }
    if (sx1 > sw) {
        dx1 -= (sx1 - sw) * scaleW;
        sx1 = sw;
    }
    if (sy0 < 0) {
        dy0 -= sy0 * scaleH;
        sy0 = 0;
    }
    if (sy1 > sh) {
        dy1 -= (sy1 - sh) * scaleH;
        sy1 = sh;
    }
    const SDL_Rect& c = t.clip;
    dx0 -= c.x;
    dx1 -= c.x;
    dy0 -= c.y;
    dy1 -= c.y;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > c.w) {
        sx1 -= (dx1 - c.w) / scaleW;
        dx1 = c.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > c.h) {
        sy1 -= (dy1 - c.h) / scaleH;
        dy1 = c.h;
    }
    dx0 += c.x;
    dx1 += c.x;
    dy0 += c.y;
    dy1 += c.y;
    SDL_Rect src{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)),
                 int(std::round(sy1 - sy0))};
    SDL_Rect dst{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)),
                 int(std::round(dy1 - dy0))};
    const SDL_Rect whole{0, 0, sw, sh};
    SDL_IntersectRect(&whole, &src, &src);
    SDL_IntersectRect(&c, &dst, &dst);
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    from = src;
    to = dst;
    return true;
}

// Source columns (or rows) of SDL's nearest mapping of n source pixels onto
// m: 16.16 steps from half a step in.
void NearestMap(int first, int n, int m, int skip, int count, std::vector<int>& out)
{
    const uint32_t inc = uint32_t((n << 16) / m);
    out.resize(size_t(count));
    uint32_t pos = inc / 2 + uint32_t(skip) * inc;
    for (int i = 0; i < count; ++i, pos += inc) out[size_t(i)] = first + int(pos >> 16);
}

// ---- copies

// Blends rows of w pixels, one pitch apart, through `blend`.
void BlendRows(const Target& t, int x, int y, int w, int h, const uint32_t* src, int srcPitch,
               const Blend& blend)
{
    for (int j = 0; j < h; ++j) {
        uint32_t* out = t.pixels + size_t(y + j) * size_t(t.pitch) + size_t(x);
        const uint32_t* in = src + size_t(j) * size_t(srcPitch);
        BlendRow(out, in, w, blend, [](int i) { return i; });
    }
}

// The part of `to` inside `shown`, blended from a w × h image laid over all of
// `to` (one pixel for one).
// Narrows `part` to the target's `only`; false when nothing is left.
bool Within(const Target& t, SDL_Rect& part)
{
    if (t.only.w < 0) return part.w > 0 && part.h > 0;
    // Here rather than through SDL: every copy of a board comes this way.
    const SDL_Rect& o = t.only;
    const int x0 = std::max(part.x, o.x), y0 = std::max(part.y, o.y);
    const int x1 = std::min(part.x + part.w, o.x + o.w), y1 = std::min(part.y + part.h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return false;
    part = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// As BlendOver, for a `to` already inside the clip.
void BlendInside(const Target& t, const SDL_Rect& to, const uint32_t* image, int pitch, const Blend& blend)
{
    SDL_Rect part = to;
    if (!Within(t, part)) return;
    BlendRows(t, part.x, part.y, part.w, part.h,
              image + size_t(part.y - to.y) * size_t(pitch) + size_t(part.x - to.x), pitch, blend);
}

void BlendOver(const Target& t, const SDL_Rect& to, const uint32_t* image, int pitch, const Blend& blend)
{
    SDL_Rect part;
    if (!SDL_IntersectRect(&t.clip, &to, &part)) return;
    BlendInside(t, part, image + size_t(part.y - to.y) * size_t(pitch) + size_t(part.x - to.x), pitch, blend);
}

// Every pixel of `part` blended with one colour, as `blend` would blend it:
// the source's share is the same for every pixel, what is kept of each
// channel comes from a table.
void BlendConstant(const Target& t, SDL_Rect part, uint32_t s, const Blend& blend)
{
    if (!Within(t, part)) return;
    uint32_t add[4], keep[256]; // add: b, g, r, a
    uint32_t fill = 0, alpha = 0;
    if (blend.plain) {
        alpha = s >> 24;
        if (alpha == 0) return;
        fill = s;
        for (int c = 0; c < 3; ++c) add[c] = (((s >> (8 * c)) & 255) * alpha) >> 8;
        add[3] = (alpha * 255) >> 8;
    } else {
        const Modulation& m = blend.m;
        alpha = (s >> 24) * m.a / 255;
        if (alpha == 0) return;
        const uint32_t mod[3] = {m.b, m.g, m.r};
        uint32_t c3[3];
        for (int c = 0; c < 3; ++c) c3[c] = ((s >> (8 * c)) & 255) * mod[c] / 255;
        fill = 0xff000000u | c3[2] << 16 | c3[1] << 8 | c3[0];
        for (int c = 0; c < 3; ++c) add[c] = c3[c] * alpha / 255;
        add[3] = alpha;
    }
    if (alpha == 255) {
        for (int y = part.y; y < part.y + part.h; ++y) {
            uint32_t* out = t.pixels + size_t(y) * size_t(t.pitch) + size_t(part.x);
            int i = 0;
#if defined(__SSE2__)
            const __m128i f = _mm_set1_epi32(int(fill));
            for (; i + 4 <= part.w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), f);
#endif
            for (; i < part.w; ++i) out[i] = fill;
        }
        return;
    }
    int y = part.y;
    const int yEnd = part.y + part.h;
#if defined(__SSE2__)
    // keep[d] is d * (255 - alpha) shifted down 8 or divided by 255.
    const __m128i z = _mm_setzero_si128();
    const __m128i na = _mm_set1_epi16(short(255 - alpha));
    const __m128i plus = _mm_set_epi16(short(add[3]), short(add[2]), short(add[1]), short(add[0]),
                                       short(add[3]), short(add[2]), short(add[1]), short(add[0]));
    const auto four = [&](__m128i d) {
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, z), na);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, z), na);
        lo = blend.plain ? _mm_srli_epi16(lo, 8) : Div255(lo);
        hi = blend.plain ? _mm_srli_epi16(hi, 8) : Div255(hi);
        return _mm_packus_epi16(_mm_add_epi16(lo, plus), _mm_add_epi16(hi, plus));
    };
    if (part.w < 4) {
        // A line a pixel or two across: four rows at a time down each column.
        const size_t pitch = size_t(t.pitch);
        for (; y + 4 <= yEnd; y += 4) {
            uint32_t* p = t.pixels + size_t(y) * pitch + size_t(part.x);
            for (int i = 0; i < part.w; ++i) {
                uint32_t* q = p + i;
                const __m128i r =
                    four(_mm_set_epi32(int(q[3 * pitch]), int(q[2 * pitch]), int(q[pitch]), int(q[0])));
                q[0] = uint32_t(_mm_cvtsi128_si32(r));
                q[pitch] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 4)));
                q[2 * pitch] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
                q[3 * pitch] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 12)));
            }
        }
    }
#endif
    // The table serves the pixels the vector lanes leave.
    for (uint32_t d = 0; d < 256 && y < yEnd; ++d)
        keep[d] = blend.plain ? (d * (255 - alpha)) >> 8 : (255 - alpha) * d / 255;
    for (; y < yEnd; ++y) {
        uint32_t* out = t.pixels + size_t(y) * size_t(t.pitch) + size_t(part.x);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= part.w; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i))));
#endif
        for (; i < part.w; ++i) {
            const uint32_t d = out[i];
            out[i] = (add[3] + keep[d >> 24]) << 24 | (add[2] + keep[(d >> 16) & 255]) << 16 |
                     (add[1] + keep[(d >> 8) & 255]) << 8 | (add[0] + keep[d & 255]);
        }
    }
}

// A source row laid out for a modulated blend: each pixel's modulated and
// premultiplied colour, and what it keeps of the target (255 - its alpha, in
// every byte), so a row reused for many target rows is modulated once.
void LayOutModulated(const uint32_t* row, const std::vector<int>& columns, int w, const Modulation& m,
                     uint32_t* add, uint32_t* keep)
{
    int i = 0;
#if defined(__SSE2__)
    // Modulated2's first two steps, four pixels at a time.
    const __m128i z = _mm_setzero_si128(), lanes = ModulationLanes(m);
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), full = _mm_set1_epi16(255);
    for (; i + 4 <= w; i += 4) {
        const __m128i s = _mm_set_epi32(int(row[columns[size_t(i + 3)]]), int(row[columns[size_t(i + 2)]]),
                                        int(row[columns[size_t(i + 1)]]), int(row[columns[size_t(i)]]));
        __m128i halves[2] = {_mm_unpacklo_epi8(s, z), _mm_unpackhi_epi8(s, z)}, kept[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sm = Div255(_mm_mullo_epi16(halves[h], lanes));
            const __m128i sa = AlphaOf(sm);
            halves[h] = Div255(_mm_mullo_epi16(sm, _mm_or_si128(sa, alpha255)));
            kept[h] = _mm_sub_epi16(full, sa);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(add + i), _mm_packus_epi16(halves[0], halves[1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(keep + i), _mm_packus_epi16(kept[0], kept[1]));
    }
#endif
    for (; i < w; ++i) {
        const uint32_t s = row[columns[size_t(i)]];
        const uint32_t sa = (s >> 24) * m.a / 255;
        const uint32_t sr = ((s >> 16) & 255) * m.r / 255, sg = ((s >> 8) & 255) * m.g / 255,
                       sb = (s & 255) * m.b / 255;
        add[i] = sa << 24 | (sr * sa / 255) << 16 | (sg * sa / 255) << 8 | sb * sa / 255;
        keep[i] = (255 - sa) * 0x01010101u;
    }
}

// out[i] = add[i] + keep[i] * out[i] / 255 a channel at a time: the
// modulated blend of a laid-out row; no channel's sum passes 255.
void BlendLaidOut(uint32_t* out, const uint32_t* add, const uint32_t* keep, int w)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128(), all = _mm_set1_epi32(-1);
    for (; i + 4 <= w; i += 4) {
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(k, all)) == 0xffff) continue; // all clear
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(k, z)) == 0xffff) { // all opaque
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), _mm_unpacklo_epi8(k, z)));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), _mm_unpackhi_epi8(k, z)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), a));
    }
    if (i < w) {
        // The last one to three pixels through the same lanes, put together
        // in registers: through memory every short row would wait on its stores.
        const int n = w - i;
        const __m128i k =
            _mm_set_epi32(0, n > 2 ? int(keep[i + 2]) : 0, n > 1 ? int(keep[i + 1]) : 0, int(keep[i]));
        const __m128i a =
            _mm_set_epi32(0, n > 2 ? int(add[i + 2]) : 0, n > 1 ? int(add[i + 1]) : 0, int(add[i]));
        const __m128i d =
            _mm_set_epi32(0, n > 2 ? int(out[i + 2]) : 0, n > 1 ? int(out[i + 1]) : 0, int(out[i]));
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), _mm_unpacklo_epi8(k, z)));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), _mm_unpackhi_epi8(k, z)));
        const __m128i r = _mm_add_epi8(_mm_packus_epi16(lo, hi), a);
        out[i] = uint32_t(_mm_cvtsi128_si32(r));
        if (n > 1) out[i + 1] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 4)));
        if (n > 2) out[i + 2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
        return;
    }
#endif
    for (; i < w; ++i) {
        const uint32_t d = out[i], na = keep[i] & 255;
        out[i] = add[i] + ((na * (d >> 24) / 255) << 24 | (na * ((d >> 16) & 255) / 255) << 16 |
                           (na * ((d >> 8) & 255) / 255) << 8 | na * (d & 255) / 255);
    }
}

// The part of a nearest-scaled copy of `from` onto `to` that lies in `part`:
// each source row is laid out once at the destination's width and reused for
// every destination row it covers.
void BlendNearest(const Target& t, const Source& s, const SDL_Rect& from, const SDL_Rect& to, SDL_Rect part,
                  const Blend& blend)
{
    if (!Within(t, part)) return;
    if (from.w == 1 && from.h == 1) {
        BlendConstant(t, part, s.pixels[size_t(from.y) * size_t(s.pitch) + size_t(from.x)], blend);
        return;
    }
    static thread_local std::vector<int> columns, rows;
    static thread_local std::vector<uint32_t> laidOut, keep;
    NearestMap(from.x, from.w, to.w, part.x - to.x, part.w, columns);
    NearestMap(from.y, from.h, to.h, part.y - to.y, part.h, rows);
    laidOut.resize(size_t(part.w));
    if (!blend.plain) keep.resize(size_t(part.w));
    int laidRow = -1;
    for (int j = 0; j < part.h; ++j) {
        if (rows[size_t(j)] != laidRow) {
            laidRow = rows[size_t(j)];
            const uint32_t* row = s.pixels + size_t(laidRow) * size_t(s.pitch);
            if (blend.plain)
                for (int i = 0; i < part.w; ++i) laidOut[size_t(i)] = row[columns[size_t(i)]];
            else
                LayOutModulated(row, columns, part.w, blend.m, laidOut.data(), keep.data());
        }
        uint32_t* out = t.pixels + size_t(part.y + j) * size_t(t.pitch) + size_t(part.x);
        if (blend.plain)
            BlendRow(out, laidOut.data(), part.w, blend, [](int i) { return i; });
        else
            BlendLaidOut(out, laidOut.data(), keep.data(), part.w);
    }
}

} // namespace

void Scratch::Forget()
{
    stretched_.clear();
    stretchedPixels_ = 0;
    for (Recent& r : recent_) r.stretch = nullptr;
    last_.stretch = nullptr;
}

void Scratch::Reset()
{
    if (stretched_.empty() || std::get<0>(stretched_.begin()->first) != 0) return;
    // Serial 0 sorts first.
    for (auto it = stretched_.begin(); it != stretched_.end() && std::get<0>(it->first) == 0;) {
        stretchedPixels_ -= it->second.pixels.size();
        it = stretched_.erase(it);
    }
    for (Recent& r : recent_) r.stretch = nullptr;
    last_.stretch = nullptr;
}

void Scratch::EndFrame()
{
    bool dropped = false;
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        stretchedPixels_ -= it->second.pixels.size();
        it = stretched_.erase(it);
        dropped = true;
    }
    if (dropped)
        for (Recent& r : recent_) r.stretch = nullptr;
    last_.stretch = nullptr; // the next frame marks what it asks for
    ++frame_;
}

const Scratch::Stretch* Scratch::Stretched(const Source& source, const SDL_Rect& region, int w, int h)
{
    const Key key = std::make_tuple(source.serial, region.x, region.y, region.w, region.h, w, h);
    if (last_.stretch && last_.key == key) return last_.stretch; // marked for this frame already
    const size_t slot = size_t((uint32_t(region.x) * 73856093u) ^ (uint32_t(region.y) * 19349663u) ^
                               (uint32_t(w) * 83492791u) ^ uint32_t(source.serial * 2654435761u)) %
                        64;
    Recent& recent = recent_[slot];
    if (recent.stretch && recent.key == key) {
        recent.stretch->frame = frame_;
        last_ = recent;
        return recent.stretch;
    }
    auto it = stretched_.find(key);
    if (it != stretched_.end()) {
        it->second.frame = frame_;
        last_ = recent = Recent{key, &it->second};
        return recent.stretch;
    }
    // A board's tiles share a handful of sizes; anything larger is not kept.
    constexpr size_t kMostKept = size_t(4) << 20;
    if (stretchedPixels_ + size_t(w) * size_t(h) > kMostKept) Forget();
    Stretch made;
    made.pixels.resize(size_t(w) * size_t(h));
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source.pixels), source.width, source.height,
                                           32, source.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* into =
        SDL_CreateRGBSurfaceWithFormatFrom(made.pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = from && into && SDL_SoftStretchLinear(from, &region, into, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(into);
    if (!ok) return nullptr;
    const uint32_t first = made.pixels.front();
    made.uniform =
        std::all_of(made.pixels.begin(), made.pixels.end(), [&](uint32_t p) { return p == first; });
    stretchedPixels_ += made.pixels.size();
    made.frame = frame_;
    Stretch* kept = &stretched_.emplace(key, std::move(made)).first->second;
    last_ = recent = Recent{key, kept};
    return kept;
}

bool CopyBlended(const Target& t, const Source& s, SDL_Rect from, const SDL_Rect& toRect, SDL_Color tint,
                 Scratch& scratch)
{
    if (!t.pixels || !s.pixels || from.w <= 0 || from.h <= 0 || toRect.w <= 0 || toRect.h <= 0) return false;
    // SDL_RenderCopy: the source is cut to the texture, a copy off the output dropped.
    const SDL_Rect texture{0, 0, s.width, s.height}, output{0, 0, t.width, t.height};
    if (!SDL_IntersectRect(&from, &texture, &from)) return true;
    if (!SDL_HasIntersection(&toRect, &output)) return true;
    SDL_Rect to = toRect;

    if (from.w == to.w && from.h == to.h) {
        if (!ClipUnscaled(t, s.width, s.height, from, to)) return true;
        BlendInside(t, to, s.pixels + size_t(from.y) * size_t(s.pitch) + size_t(from.x), s.pitch,
                    BlendFor(tint, false));
        return true;
    }

    const bool crossesEdge = to.x < 0 || to.y < 0 || to.x + to.w > t.width || to.y + to.h > t.height;
    if (crossesEdge) {
        // SDL scales the whole copy into a scratch surface of its size, then
        // blits that unscaled: the unscaled blend over the part that shows.
        const Blend blend = BlendFor(tint, false);
        if (s.linear) {
            // Only a copy small enough to scale whole: SDL's bilinear steps
            // depend on the whole destination.
            if (size_t(to.w) * size_t(to.h) > (size_t(1) << 22)) return false;
            const Scratch::Stretch* image = scratch.Stretched(s, from, to.w, to.h);
            if (!image) return false;
            SDL_Rect part;
            if (image->uniform && SDL_IntersectRect(&t.clip, &to, &part))
                BlendConstant(t, part, image->pixels.front(), blend);
            else if (!image->uniform)
                BlendOver(t, to, image->pixels.data(), to.w, blend);
            return true;
        }
        SDL_Rect part;
        if (!SDL_IntersectRect(&t.clip, &to, &part)) return true;
        BlendNearest(t, s, from, to, part, blend);
        return true;
    }

    if (!ClipScaled(t, s.width, s.height, from, to)) return true;
    if (s.linear) {
        // Scaled into a scratch surface of the clipped size, then blitted unscaled.
        const Scratch::Stretch* image = scratch.Stretched(s, from, to.w, to.h);
        if (!image) return false;
        // A tile of one colour all over blends the same into every pixel;
        // below a few rows of a few pixels, setting that up costs more.
        if (image->uniform && to.w * to.h >= 64)
            BlendConstant(t, to, image->pixels.front(), BlendFor(tint, false));
        else
            BlendInside(t, to, image->pixels.data(), to.w, BlendFor(tint, false));
        return true;
    }
    // One scaled blit of the clipped rectangles, with the generated blend.
    BlendNearest(t, s, from, to, to, BlendFor(tint, true));
    return true;
}

// ---- fills

namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// SDL_RenderFillRect with SDL_BLENDMODE_BLEND (SDL_BlendFillRect_ARGB8888):
// the colour premultiplied once, each pixel kept by 255 - alpha.
void FillRectBlended(const Target& t, const SDL_FRect& r, SDL_Color c)
{
    SDL_Rect rect{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
    SDL_Rect part;
    if (!SDL_IntersectRect(&rect, &t.clip, &part)) return;
    const uint32_t a = c.a, na = 255 - a;
    const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    for (int y = part.y; y < part.y + part.h; ++y) {
        uint32_t* out = t.pixels + size_t(y) * size_t(t.pitch) + size_t(part.x);
        if (a == 255) {
            std::fill(out, out + part.w, 0xff000000u | pr << 16 | pg << 8 | pb);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i z = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(short(na));
        const __m128i add = _mm_set_epi16(short(a), short(pr), short(pg), short(pb), short(a), short(pr),
                                          short(pg), short(pb));
        for (; i + 4 <= part.w; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), keep)), add);
            const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), keep)), add);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < part.w; ++i) {
            const uint32_t d = out[i];
            out[i] = (na * (d >> 24) / 255 + a) << 24 | (na * ((d >> 16) & 255) / 255 + pr) << 16 |
                     (na * ((d >> 8) & 255) / 255 + pg) << 8 | (na * (d & 255) / 255 + pb);
        }
    }
}

struct FixedPoint
{
    int x, y;
};

int Cross(const FixedPoint& a, const FixedPoint& b, int cx, int cy)
{
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const FixedPoint& a, const FixedPoint& b, bool clockwise)
{
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// SDL_SW_FillTriangle of one colour: positions truncated to whole pixels in
// a one-bit fixed point, pixel centres tested against the three edges with
// the top-left rule; blended through a scratch surface as an unscaled copy.
void FillTriangle(const Target& t, const SDL_Vertex* v, SDL_BlendMode blend)
{
    FixedPoint p[3];
    for (int i = 0; i < 3; ++i) p[i] = FixedPoint{int(v[i].position.x) * 2, int(v[i].position.y) * 2};
    int area = Cross(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) return;
    const int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const SDL_Rect whole{0, 0, t.width, t.height};
    SDL_IntersectRect(&box, &whole, &box);
    SDL_IntersectRect(&box, &t.clip, &box);
    if (box.w <= 0 || box.h <= 0) return;
    const bool clockwise = area > 0;
    int d21y = (p[1].y - p[2].y) * 2, d02y = (p[2].y - p[0].y) * 2, d10y = (p[0].y - p[1].y) * 2;
    int d12x = (p[2].x - p[1].x) * 2, d20x = (p[0].x - p[2].x) * 2, d01x = (p[1].x - p[0].x) * 2;
    const int cx = box.x * 2 + 1, cy = box.y * 2 + 1;
    int w0Row = Cross(p[1], p[2], cx, cy), w1Row = Cross(p[2], p[0], cx, cy),
        w2Row = Cross(p[0], p[1], cx, cy);
    if (!clockwise) {
        d21y = -d21y, d02y = -d02y, d10y = -d10y, d12x = -d12x, d20x = -d20x, d01x = -d01x;
        w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
    }
    const int bias0 = IsTopLeft(p[1], p[2], clockwise) ? 0 : -1;
    const int bias1 = IsTopLeft(p[2], p[0], clockwise) ? 0 : -1;
    const int bias2 = IsTopLeft(p[0], p[1], clockwise) ? 0 : -1;
    const SDL_Color c = v[0].color;
    const uint32_t color = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    // Each edge's test is linear along a row, so the covered pixels of a row
    // are one run, found exactly in integers.
    const int steps[3] = {d21y, d02y, d10y}, biases[3] = {bias0, bias1, bias2};
    const bool blended = blend != SDL_BLENDMODE_NONE;
    for (int y = 0; y < box.h; ++y) {
        const int64_t starts[3] = {int64_t(w0Row) + biases[0], int64_t(w1Row) + biases[1],
                                   int64_t(w2Row) + biases[2]};
        int64_t lo = 0, hi = box.w - 1;
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            const int64_t start = starts[k], step = steps[k];
            if (step == 0) {
                if (start < 0) hi = -1;
            } else if (step > 0) {
                if (start < 0) lo = std::max(lo, (-start + step - 1) / step);
            } else {
                hi = start < 0 ? -1 : std::min(hi, start / -step);
            }
        }
        uint32_t* out = t.pixels + size_t(box.y + y) * size_t(t.pitch) + size_t(box.x);
        if (lo <= hi) {
            if (!blended || (color >> 24) == 255)
                std::fill(out + lo, out + hi + 1, color);
            else if ((color >> 24) != 0)
                for (int64_t x = lo; x <= hi; ++x) out[x] = BlendPlain(color, out[x]);
        }
        w0Row += d12x;
        w1Row += d20x;
        w2Row += d01x;
    }
}

} // namespace

bool FillTriangles(const Target& t, const SDL_Vertex* v, int count, SDL_BlendMode blend)
{
    if (!t.pixels || count % 3 != 0) return false;
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE) return false;
    for (int i = 0; i < count; i += 3)
        if (!SameColor(v[i].color, v[i + 1].color) || !SameColor(v[i].color, v[i + 2].color)) return false;

    // SDL's software renderer first pairs triangles back into rectangles
    // (SDL_SW_RenderGeometryRaw): a vertex equal to one of the previous
    // triangle's is taken as that one; two triangles sharing two vertices
    // whose corners make an upright rectangle of one colour are filled as a
    // rectangle, with the blend mode BLEND from then on.
    const auto same = [&](int a, int b) {
        return v[a].position.x == v[b].position.x && v[a].position.y == v[b].position.y &&
               SameColor(v[a].color, v[b].color);
    };
    int prev[3] = {-1, -1, -1};
    SDL_BlendMode mode = blend;
    const auto remap = [&](int k) {
        if (prev[0] == -1) return k;
        for (int p : prev)
            if (same(p, k)) return p;
        return k;
    };
    for (int i = 0; i < count; i += 3) {
        const int k0 = remap(i), k1 = remap(i + 1), k2 = remap(i + 2);
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int p : prev) shared += p == k0 || p == k1 || p == k2;
        bool quad = shared == 2;
        int a = -1, b = -1;
        if (quad) {
            const auto x = [&](int k) { return v[k].position.x; };
            const auto y = [&](int k) { return v[k].position.y; };
            if (x(k0) <= x(k1) && y(k0) <= y(k1))
                a = x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2;
            else
                a = x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2;
            if (x(k0) >= x(k1) && y(k0) >= y(k1))
                b = x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2;
            else
                b = x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2;
            const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
            const int c2 =
                prev[0] != a && prev[0] != b ? prev[0] : (prev[1] != a && prev[1] != b ? prev[1] : prev[2]);
            const auto upright = [&](int k) {
                return (x(a) == x(k) && y(b) == y(k)) || (y(a) == y(k) && x(b) == x(k));
            };
            quad = upright(c) && upright(c2) && SameColor(v[a].color, v[b].color) &&
                   SameColor(v[a].color, v[c].color) && SameColor(v[a].color, v[c2].color);
        }
        if (quad) {
            const SDL_FRect d{v[a].position.x, v[a].position.y, v[b].position.x - v[a].position.x,
                              v[b].position.y - v[a].position.y};
            mode = SDL_BLENDMODE_BLEND;
            if (d.w != 0.0f && d.h != 0.0f) FillRectBlended(t, d, v[k0].color);
            prev[0] = -1;
        } else {
            const SDL_Vertex tri[3] = {v[prev[0]], v[prev[1]], v[prev[2]]};
            FillTriangle(t, tri, mode);
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    if (prev[0] != -1) {
        const SDL_Vertex tri[3] = {v[prev[0]], v[prev[1]], v[prev[2]]};
        FillTriangle(t, tri, mode);
    }
    return true;
}

} // namespace te::soft
