#include "dialogs/ShareExport.h"

#include "engine/render/Texture.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

int ShareScale(int width, int height)
{
    const int side = std::max(width, height);
    if (side <= 0) return 1;
    return std::max(1, kShareLimit / side);
}

te::RenderTarget* RenderSharePicture(te::Texture* texture)
{
    if (!texture) return nullptr;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const int f = ShareScale(w, h);
    te::RenderTarget* target = te::RenderTarget::create(f * w, f * h);
    te::Sprite* sprite = te::Sprite::createWithTexture(texture);
    if (!target || !sprite) return nullptr;
    texture->setAliasTexParameters();
    sprite->setAnchorPoint(te::Vec2(0, 0));
    sprite->setPosition(te::Vec2(0, 0));
    sprite->setScale(float(f));
    target->beginWithClear(te::Color4B(255, 255, 255, 255));
    target->visit(sprite);
    target->end();
    return target;
}
