// A textured quad: the whole texture, a texture rectangle or a sprite frame.
// Its content size is the (untrimmed) frame size; the anchor defaults to the
// centre. Inside a SpriteBatch it draws as part of the batch's one call.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <SDL.h>
#include <string>

namespace te {

class SpriteBatch;

class Sprite : public Node
{
public:
    static Sprite* create();
    // A file path (through the texture cache); null when the image is unreadable.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null when the name is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& file);

    // Shows the whole texture, its size the content size; a texture rectangle
    // (not a frame's) carries over to a texture of the same size. Null shows
    // nothing (but keeps the geometry). Kinds that size themselves otherwise
    // (a nine-slice) keep their own size and take the new image's.
    void setTexture(Texture* texture);
    // Loads through the texture cache; false when unreadable (old texture kept).
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // Pixels of the texture from its top-left; the content size follows.
    void setTextureRect(const Rect& rect);
    // A trimmed rectangle shown inside an untrimmed box of the given size.
    void setTextureRect(const Rect& rect, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    // Draws the texture's luminance, g = 0.299 r + 0.587 g + 0.114 b, alpha kept.
    void setGreyEffect(bool grey);
    bool isGreyEffect() const { return grey_; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

    // The four corners in node space (bottom-left, bottom-right, top-right,
    // top-left) with their texture coordinates and colour: what the sprite and
    // its batch draw.
    void buildQuad(SDL_Vertex out[4]) const;
    SpriteBatch* getBatch() const { return batch_; }

    void setVisible(bool v) override;
    void setLocalZOrder(int z) override;

protected:
    // setTexture or setSpriteFrame put another image in: a kind that lays
    // itself out around its image does so again.
    virtual void onImageSwapped() {}
    void onTransformChanged() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

private:
    friend class SpriteBatch;
    // Geometry, colour or frame changed: the quad is rebuilt, the batch told.
    void changed();
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    Vec2 frameOffset_;
    bool flippedX_ = false, flippedY_ = false, grey_ = false;
    BlendMode blend_ = BlendMode::Normal;
    SpriteBatch* batch_ = nullptr;
    int batchSlot_ = -1;
    mutable SDL_Vertex quad_[4];
    mutable bool quadDirty_ = true;
};

} // namespace te
