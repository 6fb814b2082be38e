// A filled rectangle of one colour, by default the size of the visible window.
#pragma once

#include "engine/scene/Node.h"

namespace te {

class ColorLayer : public Node
{
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    using Node::init;
    bool init(const Color4B& color, float width, float height);
    // Anchor (0, 0); the colour's alpha is the layer's opacity.
    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;
};

} // namespace te
