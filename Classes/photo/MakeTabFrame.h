// Where the make tab's two entry cards and the photos under them stand in a
// window: stacked on a phone, side by side once the window holds both, and
// the photos' columns always line up under the cards.
#pragma once

#include "engine/core/Geometry.h"

namespace photo {

struct MakeTabFrame
{
    float headerHeight;   // the band the cards stand in, above the photos
    te::Vec2 editorEntry; // the cards' centres, from the band's bottom-left
    te::Vec2 cameraEntry;
    float gridMargin; // on each side of the photos' columns
};

MakeTabFrame PlaceMakeTab(float windowWidth);

} // namespace photo
