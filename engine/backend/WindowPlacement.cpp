#include "engine/backend/WindowPlacement.h"

#include <algorithm>

namespace te {

// Points of the window's top edge that must lie on a display for the player
// to grab it and drag it back.
static constexpr float kGripWidth = 64.f, kGripHeight = 24.f;

WindowPlacement fitToDisplays(WindowPlacement p, const std::vector<Rect>& displays)
{
    if (displays.empty()) return p;
    float maxW = 0, maxH = 0;
    for (const Rect& d : displays) {
        maxW = std::max(maxW, d.size.width);
        maxH = std::max(maxH, d.size.height);
    }
    p.width = std::clamp(p.width, 1, std::max(1, int(maxW)));
    p.height = std::clamp(p.height, 1, std::max(1, int(maxH)));
    if (!p.positioned) return p;
    const Rect top(float(p.x), float(p.y), float(p.width), std::min(kGripHeight, float(p.height)));
    for (const Rect& d : displays) {
        const float w = std::min(top.getMaxX(), d.getMaxX()) - std::max(top.getMinX(), d.getMinX());
        const float h = std::min(top.getMaxY(), d.getMaxY()) - std::max(top.getMinY(), d.getMinY());
        if (w >= std::min(kGripWidth, float(p.width)) && h >= top.size.height) return p;
    }
    p.positioned = false;
    return p;
}

} // namespace te
