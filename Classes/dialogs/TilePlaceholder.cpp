#include "dialogs/TilePlaceholder.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace {

constexpr const char* kName = "placeholder";
constexpr const char* kTextureKey = "gallery_tile_placeholder";
constexpr uint8_t kGrey = 226;

te::Texture* SharedTexture()
{
    te::TextureCache& cache = te::TextureCache::instance();
    if (te::Texture* texture = cache.getTextureForKey(kTextureKey)) return texture;
    const uint8_t g = kGrey;
    const uint8_t rgba[4 * 4] = {g, g, g, 255, g, g, g, 255, g, g, g, 255, g, g, g, 255};
    te::Texture* texture = te::Texture::createFromRGBA(rgba, 2, 2);
    if (!texture) return nullptr;
    texture->setAliasTexParameters();
    cache.addTexture(kTextureKey, texture);
    return texture;
}

} // namespace

namespace tileplaceholder {

void Add(te::Node* tile, const te::Vec2& at, float side)
{
    if (tile->getChildByName(kName)) return;
    te::Texture* texture = SharedTexture();
    auto* grey = texture ? te::Sprite::createWithTexture(texture) : nullptr;
    if (!grey) return;
    const te::Size s = grey->getContentSize();
    grey->setScale(side / s.width, side / s.height);
    grey->setPosition(at);
    grey->setName(kName);
    tile->addChild(grey, -2);
}

void Remove(te::Node* tile)
{
    if (te::Node* placeholder = tile->getChildByName(kName)) tile->removeChild(placeholder);
}

} // namespace tileplaceholder
