#include "engine/input/Touch.h"

#include "engine/scene/WindowMapping.h"

namespace te {

Vec2 Touch::inView(const Vec2& world) const
{
    return window_ ? window_->convertToUI(world) : world;
}

Vec2 Touch::getLocationInView() const
{
    return inView(location_);
}

Vec2 Touch::getStartLocationInView() const
{
    return inView(start_);
}

void Touch::setTouchInfo(int id, Vec2 location, const WindowMapping* window)
{
    id_ = id;
    window_ = window;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location)
{
    previous_ = location_;
    location_ = location;
}

} // namespace te
