// The node the board's layers hang from. What they draw can show only above
// the tool bar and the palette, which are drawn over the board opaquely; the
// canvas tells the renderer so, and what lies under them is left out.
#pragma once

#include "engine/scene/Node.h"

#include <SDL.h>

#include <functional>

namespace te {
class Renderer;
}

class BoardCanvas : public te::Node
{
public:
    static BoardCanvas* create();
    // Fills the window pixels where the board can show this frame, or says
    // false for everywhere.
    using ShownArea = std::function<bool(const te::Renderer& renderer, SDL_Rect& area)>;
    void SetShownArea(ShownArea area) { area_ = std::move(area); }

    void visit(te::Renderer& renderer, const te::AffineTransform& parentToView, bool parentDirty) override;

private:
    ShownArea area_;
};

// The window pixels `node` surely paints opaquely when it draws: an opaque
// colour layer, or a sprite of an opaque texture, upright, at full opacity,
// shown; its edges rounded inwards. False for anything else.
bool OpaqueBox(const te::Node* node, const te::Renderer& renderer, SDL_Rect& box);
