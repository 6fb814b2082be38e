// Many sprites of one texture drawn in one call.
//
// Children must be sprites of the batch's texture. Each child's quad is kept
// in batch space and rebuilt only when that child changes; a frame transforms
// the quads inside the window and sends them in one SDL_RenderGeometry call.
// A sprite's own children are not drawn inside a batch.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace te {

class SpriteBatch : public Node
{
public:
    static SpriteBatch* createWithTexture(Texture* texture, size_t capacity = 29);
    bool initWithTexture(Texture* texture, size_t capacity);
    ~SpriteBatch() override;

    Texture* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    void reserve(size_t capacity);

    // Only sprites of this batch's texture are taken; others are refused with a log line.
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

    // Engine side: a child sprite changed (geometry, colour, frame, visibility, order).
    void childChanged(Sprite* sprite, bool order);
    // Quads sent in the last frame.
    size_t lastDrawnQuads() const { return lastDrawn_; }

protected:
    bool drawsChildren() const override { return true; }
    // The batch applies its colour and opacity to every quad as it draws, so
    // a fade of the batch does not touch thousands of children.
    void updateDisplayedOpacity(uint8_t parentOpacity) override
    {
        computeDisplayedOpacity(parentOpacity, false);
    }
    void updateDisplayedColor(const Color3B& parentColor) override
    {
        computeDisplayedColor(parentColor, false);
    }
    void onChildrenChanged() override { slotsDirty_ = true; }
    void onChildDetached(Node* child) override;

private:
    struct Quad
    {
        SDL_Vertex v[4]; // batch space, own colour
        float minX, minY, maxX, maxY;
        bool show;
    };
    void rebuildSlots();
    void refreshQuad(size_t slot);
    bool accept(Node* child);
    void attach(Node* child, bool appendable);
    bool appendsAtEnd(int z) const;

    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Quad> quads_;
    std::vector<Sprite*> slots_;
    std::vector<uint32_t> dirty_;
    std::vector<SDL_Vertex> out_;
    bool slotsDirty_ = true;
    size_t lastDrawn_ = 0;
};

} // namespace te
