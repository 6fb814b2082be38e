// A rectangle of a texture with the trimming an atlas packer applied.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace te {

// A frame stored turned in its atlas is turned back once, into a texture of
// its own: SDL's software renderer copies quads with turned texture
// coordinates as if they were upright, and the window and headless must
// show the same. Such a frame's texture is that copy, not the atlas.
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
    // The atlas the frame was read from (the texture itself unless turned).
    Texture* getAtlasTexture() const { return atlas_.get(); }
    // The rectangle in getTexture().
    const Rect& getRect() const { return rect_; }
    // Whether the atlas stored it turned (getTexture() holds it upright).
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_, atlas_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace te
