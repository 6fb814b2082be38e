#include "board/BoardTouches.h"

#include "engine/input/Touch.h"

#include <algorithm>

std::vector<GestureTouch> BoardTouches::Take(const std::vector<te::Touch*>& touches, Phase phase)
{
    std::vector<GestureTouch> out;
    out.reserve(touches.size());
    for (te::Touch* t : touches) {
        const int id = t->getId();
        auto it = std::find(ids_.begin(), ids_.end(), id);
        if (phase == Phase::Began) {
            if (onControls_(t->getLocation())) {
                if (it != ids_.end()) ids_.erase(it);
                continue;
            }
            if (it == ids_.end()) ids_.push_back(id);
        } else if (it == ids_.end()) {
            continue;
        } else if (phase == Phase::Ended) {
            ids_.erase(it);
        }
        const te::Vec2 v = t->getLocationInView();
        out.push_back({id, {v.x, v.y}});
    }
    return out;
}
