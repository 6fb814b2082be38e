// How the director maps the window onto the world, as input needs it: where a
// touch lands, where it may start, and the "in view" form of a world point.
#pragma once

#include "engine/core/Geometry.h"

namespace te {

class WindowMapping
{
public:
    // Window points from the top-left → world points (design space, y up).
    virtual Vec2 windowToWorld(const Vec2& window) const = 0;
    // World → design points with y measured downwards from the top.
    virtual Vec2 convertToUI(const Vec2& world) const = 0;
    // Whether a touch may start at this window point: one that starts on a
    // letterbox bar lands on nothing drawn.
    virtual bool takesTouchAt(const Vec2& window) const = 0;

protected:
    ~WindowMapping() = default;
};

} // namespace te
