// Where a toast's band may sit so that it hides no control of the screen
// beneath it.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace te {
class Node;
}

// What a player can touch on the scene, in world space: shown, drawn above
// the last layer that covers the whole visible area (a dialog's backdrop), and
// beneath, under such a layer, back in reach once the dialog closes, which it
// may do while the toast still shows.
struct TouchableBoxes
{
    std::vector<te::Rect> shown, beneath;
};

// The bottom edge of a band of the given size, centred across visible: the
// lowest that covers none of the controls (kept a few points clear of them),
// no lower than lowest. When every place covers a shown one, the place that
// covers the least of them, then of those beneath.
float ToastBottom(const te::Rect& visible, const te::Size& band, const TouchableBoxes& controls,
                  float lowest);

// The visible, enabled widgets of the scene that take touches, except
// containers that only scroll.
TouchableBoxes FindTouchableBoxes(te::Node* scene, const te::Rect& visible);
