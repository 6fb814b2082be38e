// Fitting a frame of one shape into a window of another: the largest
// rectangle of the frame's shape inside the window, centred, with bars on
// the two sides (or above and below) that it leaves.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace te {

// Window points from the top-left. A frame or window with no area gives the
// whole window.
Rect letterboxRect(Size frame, Size window);

// The bars around `shown` inside the window (none, two, or up to four when
// `shown` is not centred), window points from the top-left.
std::vector<Rect> letterboxBars(const Rect& shown, Size window);

} // namespace te
