// One finger on the screen. Locations are world points (design space, y up);
// the "in view" forms are the same points with y measured downwards from the
// top of the design area.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace te {

class WindowMapping;

class Touch : public Ref
{
public:
    // Ids are small and dense: the lowest id free when the finger went down.
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const;
    Vec2 getStartLocationInView() const;

    // Engine side: the dispatcher moves touches. The "in view" forms go
    // through the window (none: they equal the world points).
    void setTouchInfo(int id, Vec2 location, const WindowMapping* window = nullptr);
    void moveTo(Vec2 location);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    const WindowMapping* window_ = nullptr;
    Vec2 inView(const Vec2& world) const;
};

} // namespace te
