#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace te {

Vec2 Touch::getLocationInView() const
{
    return Director::instance().convertToUI(location_);
}

Vec2 Touch::getPreviousLocationInView() const
{
    return Director::instance().convertToUI(previous_);
}

Vec2 Touch::getStartLocationInView() const
{
    return Director::instance().convertToUI(start_);
}

void Touch::setTouchInfo(int id, Vec2 location)
{
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location)
{
    previous_ = location_;
    location_ = location;
}

} // namespace te
