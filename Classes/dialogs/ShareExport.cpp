#include "dialogs/ShareExport.h"

#include "engine/render/Texture.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstring>

int ShareScale(int width, int height)
{
    const int side = std::max(width, height);
    if (side <= 0) return 1;
    return std::max(1, kShareLimit / side);
}

te::RenderTarget* RenderSharePicture(te::Texture* texture)
{
    if (!texture) return nullptr;
    const te::Image& source = texture->getImage();
    const int w = source.width, h = source.height;
    const int f = ShareScale(w, h);
    te::RenderTarget* target = te::RenderTarget::create(f * w, f * h);
    if (!target || source.rgba.size() < size_t(w) * h * 4) return nullptr;
    target->setPngPacking(te::PngPacking::Blocks); // the picture is nothing but blocks
    // The blocks are made here, not by the renderer's scaling: a scaled quad's
    // nearest sampling can put a block edge one pixel off. Drawn one texel to
    // one pixel, the picture lands exactly, and its transparency still blends
    // over the white.
    te::Image big;
    big.width = f * w;
    big.height = f * h;
    big.rgba.resize(size_t(big.width) * big.height * 4);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &big.rgba[size_t(y) * f * big.width * 4];
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < f; ++k)
                std::memcpy(row + (size_t(x) * f + k) * 4, &source.rgba[(size_t(y) * w + x) * 4], 4);
        for (int k = 1; k < f; ++k) std::memcpy(row + size_t(k) * big.width * 4, row, size_t(big.width) * 4);
    }
    te::RefPtr<te::Texture> blocks(te::Texture::createFromImage(std::move(big)));
    te::Sprite* sprite = blocks ? te::Sprite::createWithTexture(blocks.get()) : nullptr;
    if (!sprite) return nullptr;
    blocks->setAliasTexParameters();
    sprite->setAnchorPoint(te::Vec2(0, 0));
    sprite->setPosition(te::Vec2(0, 0));
    target->beginWithClear(te::Color4B(255, 255, 255, 255));
    target->visit(sprite);
    target->end();
    return target;
}
