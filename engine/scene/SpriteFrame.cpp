#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace te {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    if (!texture) return false;
    texture_ = atlas_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    if (rotated) {
        // Stored a quarter turn clockwise: the image's pixel (x, y) from its
        // top-left is the stored pixel (h − 1 − y, x), h = the image height.
        const Image& src = texture->getImage();
        int w = int(rect.size.width), h = int(rect.size.height);
        int x0 = int(rect.origin.x), y0 = int(rect.origin.y);
        if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + h > src.width || y0 + w > src.height) return false;
        Image up;
        up.width = w;
        up.height = h;
        up.rgba.resize(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = src.pixel(x0 + (h - 1 - y), y0 + x);
                std::copy(p, p + 4, up.pixel(x, y));
            }
        Texture* copy = Texture::createFromImage(std::move(up));
        if (!copy) return false;
        copy->setFilter(texture->getFilter());
        texture_ = copy;
        rect_ = Rect(0, 0, float(w), float(h));
    }
    offset_ = offset;
    // An atlas without source sizes means an untrimmed frame.
    originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

} // namespace te
