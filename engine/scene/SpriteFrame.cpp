#include "engine/scene/SpriteFrame.h"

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
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An atlas without source sizes means an untrimmed frame.
    originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

} // namespace te
