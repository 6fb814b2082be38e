// Where a desktop window sits and how: its windowed size and position, and
// whether it is maximised or full screen. A host keeps it between runs; the
// backend fits what it is given to the displays that exist now.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace te {

struct WindowPlacement
{
    int width = 0, height = 0; // window points; the windowed size even while full screen
    bool positioned = false;   // false: centred on the first display
    int x = 0, y = 0;          // top-left, desktop coordinates
    bool maximised = false;
    bool fullScreen = false;
};

// The placement fitted to the displays' usable areas (desktop coordinates):
// the size no larger than the largest display, and a position that leaves at
// least a grip of the title bar on some display, else none (centred). With no
// displays the placement stands as given.
WindowPlacement fitToDisplays(WindowPlacement placement, const std::vector<Rect>& displays);

} // namespace te
