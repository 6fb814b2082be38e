// A rectangle of a texture with the trimming an atlas packer applied.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace te {

class SpriteFrame : public Ref
{
public:
    // rect: pixels of the texture, from its top-left, as stored (when rotated,
    // the stored region is rect.size with width and height swapped).
    // offset: centre of the trimmed image relative to the centre of the
    // untrimmed one (y up). originalSize: the untrimmed size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace te
