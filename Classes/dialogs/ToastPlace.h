// Where a toast's band may sit so that it hides no control of the screen
// beneath it.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace te {
class Node;
}

// The bottom edge of a band of the given size, centred across visible: the
// lowest that covers none of controls (kept a few points clear of them),
// no lower than lowest. When every place covers one, the place that covers
// the least of them.
float ToastBottom(const te::Rect& visible, const te::Size& band, const std::vector<te::Rect>& controls,
                  float lowest);

// The boxes, in world space, of what a player can touch on the scene: the
// visible, enabled widgets that take touches, except containers that only
// scroll, and only those drawn above the last layer that covers the whole
// visible area (a dialog's backdrop hides the screen beneath it).
std::vector<te::Rect> TouchableBoxes(te::Node* scene, const te::Rect& visible);
