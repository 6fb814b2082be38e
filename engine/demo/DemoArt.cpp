/*
 * Paints three small RGBA images in code and hands them out as textures held in the shared texture
 * cache. Each public function fills a pixel buffer, then passes it with a key and a filter choice
 * to one helper. The helper returns the texture already stored under that key, or else creates and
 * stores one.
 */
#include "DemoArt.h"

#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace demo {

namespace {

// Null when the texture cannot be created; nothing is stored then, so a later call tries again.
te::Texture* cached(const char* key, int w, int h, const std::vector<uint8_t>& rgba, bool nearest)
{
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* t = cache.getTextureForKey(key)) return t;
    te::Texture* t = te::Texture::createFromRGBA(rgba.data(), w, h);
    if (!t) return nullptr;
    t->setFilter(nearest ? te::TextureFilter::Nearest : te::TextureFilter::Linear);
    cache.addTexture(key, t);
    return t;
}

} // namespace

te::Texture* heartTexture()
{
    static const char* rows[8] = {".XX..XX.", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
                                  ".XXXXXX.", "..XXXX..", "...XX...", "........"};
    std::vector<uint8_t> px(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] == 'X') {
                uint8_t* p = &px[(y * 8 + x) * 4];
                p[0] = 235;
                p[1] = 64;
                p[2] = 90;
                p[3] = 255;
            }
    return cached("demo:heart", 8, 8, px, true);
}

te::Texture* buttonTexture()
{
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rim on 0 to 7 and 24 to 31 of both axes, which leaves a 16 × 16 middle.
            bool rim = x < 8 || y < 8 || x >= n - 8 || y >= n - 8;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = rim ? 200 : 250;
            p[1] = rim ? 140 : 196;
            p[2] = rim ? 30 : 60;
            p[3] = 255;
        }
    return cached("demo:button", n, n, px, false);
}

te::Texture* sparkTexture()
{
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the image's centre in half widths. Pixel (8, 8) gives about 0.09 and
            // so alpha 232; a corner gives about 1.33, which the clamp turns into alpha 0.
            float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::clamp(1.f - d, 0.f, 1.f) * 255);
        }
    return cached("demo:spark", n, n, px, false);
}

} // namespace demo
