// Keys on a gallery: Up/Down and Page Up/Down scroll its page, Left/Right a
// sideways strip (the one under the pointer on the home page), Enter taps
// where the pointer is, so it opens the tile under it as a click would.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"

namespace te::ui {
class ScrollView;
}

namespace gallerykeys {

// Fractions of the view's height (or width) one press scrolls.
inline constexpr float kArrowStep = 0.2f;
inline constexpr float kPageStep = 0.9f;
inline constexpr float kScrollSeconds = 0.2f;

// True when the key is one of them (the caller stops the event); either view
// may be null.
bool Handle(te::KeyCode code, te::ui::ScrollView* page, te::ui::ScrollView* sideways);

// The pointer's place in world points; false before the pointer was seen.
bool PointerWorld(te::Vec2& world);

} // namespace gallerykeys
