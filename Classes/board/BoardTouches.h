// BoardTouches: which touches belong to the board. A touch that starts on
// the palette, the tool bar or a top-bar button belongs to those controls for
// its whole life; the rest are handed on in view points for the gesture rules.
#pragma once

#include "board/logic/BoardGestures.h"

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace te {
class Touch;
}

class BoardTouches
{
public:
    enum class Phase { Began, Moved, Ended };
    // Says whether a touch starting at this world point starts on a control.
    using OnControls = std::function<bool(const te::Vec2& world)>;

    explicit BoardTouches(OnControls onControls) : onControls_(std::move(onControls)) {}

    // This event's touches that belong to the board (Ended: also for cancelled ones).
    std::vector<GestureTouch> Take(const std::vector<te::Touch*>& touches, Phase phase);

private:
    OnControls onControls_;
    std::vector<int> ids_; // ids of touches that began on the board
};
