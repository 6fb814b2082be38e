// The ring and its figure are drawn once per percentage into a small
// texture the texture cache shares, so a tile's ring is one quad a frame.
#include "dialogs/ProgressBadge.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

// In points, a texture pixel each: scaling a texture down costs the
// software renderer more than the whole ring.
constexpr float kRim = 33, kDisc = 31, kInner = 23, kOuter = 29;
constexpr float kFontSize = 17;

struct Rgb
{
    float r, g, b;
};
constexpr uint8_t kFigure[3] = {70, 70, 76};
constexpr Rgb kRimColour{204, 209, 217}, kDiscColour{255, 255, 255}, kTrackColour{227, 230, 235},
    kFillColour{77, 189, 84};

// How much of a pixel at distance d lies inside radius r (a one-pixel ramp).
float Inside(float d, float r)
{
    return std::clamp(r - d + 0.5f, 0.f, 1.f);
}

te::Texture* RingTexture(int percent)
{
    const std::string key = "progress_ring:" + std::to_string(percent);
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* texture = cache.getTextureForKey(key)) return texture;

    const int side = int(std::ceil(2 * kRim));
    std::vector<uint8_t> rgba(size_t(side) * side * 4, 0);
    const float centre = side * 0.5f, scale = 1;
    // The filled arc runs clockwise from the top, as a clock's hand goes.
    const float sweep = float(percent) / 100.f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float rim = Inside(d, kRim * scale);
            if (rim <= 0) continue;
            // Rows go down the image: the top is dy < 0.
            float turn = std::atan2(dx, -dy) / (2 * std::numbers::pi_v<float>);
            if (turn < 0) turn += 1;
            const Rgb& band = turn < sweep ? kFillColour : kTrackColour;
            const float disc = Inside(d, kDisc * scale);
            const float ring = Inside(d, kOuter * scale) * (1 - Inside(d, kInner * scale));
            Rgb c = kRimColour;
            auto mix = [&c](const Rgb& to, float t) {
                c = {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t};
            };
            mix(kDiscColour, disc);
            mix(band, ring);
            uint8_t* p = &rgba[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(c.r + 0.5f);
            p[1] = uint8_t(c.g + 0.5f);
            p[2] = uint8_t(c.b + 0.5f);
            p[3] = uint8_t(rim * 255 + 0.5f);
        }
    // The figure over the disc, centred.
    te::Label* figure = te::Label::createWithSystemFont(std::to_string(percent) + "%", "", kFontSize);
    const te::Image& text = figure->renderedImage();
    const int left = (side - text.width) / 2, top = (side - text.height) / 2;
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) {
            if (left + x < 0 || top + y < 0 || left + x >= side || top + y >= side) continue;
            const uint8_t* t = text.pixel(x, y);
            uint8_t* p = &rgba[(size_t(top + y) * side + left + x) * 4];
            const float a = t[3] / 255.f;
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] + (kFigure[k] - p[k]) * a + 0.5f);
        }
    te::Texture* texture = te::Texture::createFromRGBA(rgba.data(), side, side);
    if (!texture) return nullptr;
    texture->setAntiAliasTexParameters();
    cache.addTexture(key, texture);
    return texture;
}

} // namespace

namespace progressbadge {

int Percent(int filledGrids, int totalGrids)
{
    if (totalGrids <= 0 || filledGrids <= 0 || filledGrids >= totalGrids) return -1;
    // A begun picture never reads 0 %.
    return std::max(1, int(int64_t(filledGrids) * 100 / totalGrids));
}

void Set(te::Node* tile, int percent, const te::Vec2& at)
{
    auto* ring = dynamic_cast<te::Sprite*>(tile->getChildByName("progress"));
    if (percent < 0) {
        if (ring) tile->removeChild(ring);
        return;
    }
    if (ring && ring->getTag() != percent) {
        tile->removeChild(ring);
        ring = nullptr;
    }
    if (!ring) {
        te::Texture* texture = RingTexture(percent);
        ring = texture ? te::Sprite::createWithTexture(texture) : nullptr;
        if (!ring) return;
        ring->setName("progress");
        ring->setTag(percent);
        tile->addChild(ring, 2);
    }
    ring->setPosition(at);
}

} // namespace progressbadge
