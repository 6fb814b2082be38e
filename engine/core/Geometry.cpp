#include "engine/core/Geometry.h"

#include <algorithm>

namespace te {

Vec2 Vec2::normalized() const
{
    float len = length();
    if (len == 0.f) return {};
    return {x / len, y / len};
}

Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace te
