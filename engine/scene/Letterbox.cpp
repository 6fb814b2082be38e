#include "engine/scene/Letterbox.h"

#include <algorithm>

namespace te {

Rect letterboxRect(Size frame, Size window)
{
    if (!(frame.width > 0) || !(frame.height > 0) || !(window.width > 0) || !(window.height > 0))
        return Rect(0, 0, window.width, window.height);
    const float k = std::min(window.width / frame.width, window.height / frame.height);
    // The side that fits exactly takes the window's own length, so no sliver of bar shows there.
    const bool widthFits = window.width / frame.width <= window.height / frame.height;
    const float w = widthFits ? window.width : frame.width * k;
    const float h = widthFits ? frame.height * k : window.height;
    return Rect((window.width - w) * 0.5f, (window.height - h) * 0.5f, w, h);
}

std::vector<Rect> letterboxBars(const Rect& shown, Size window)
{
    std::vector<Rect> bars;
    auto add = [&bars](float x, float y, float w, float h) {
        if (w > 0 && h > 0) bars.emplace_back(x, y, w, h);
    };
    const float top = std::max(0.f, shown.getMinY()), bottom = std::min(window.height, shown.getMaxY());
    add(0, 0, window.width, top);
    add(0, bottom, window.width, window.height - bottom);
    add(0, top, std::max(0.f, shown.getMinX()), bottom - top);
    const float right = std::min(window.width, shown.getMaxX());
    add(right, top, window.width - right, bottom - top);
    return bars;
}

} // namespace te
