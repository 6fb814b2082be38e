// The works tab's filter: a row of three segments over the grid — all works,
// those in progress, the finished ones. The chosen one is drawn filled; a tap
// on another tells the owner, which lays the grid out again.
//
// Segments are named "filter_all", "filter_progress" and "filter_finished"
// for scripts and tests; the bar itself is "works_filter".
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace te {
class Sprite;
namespace ui {
class Text;
}
} // namespace te

enum class WorksFilter { All = 0, InProgress = 1, Finished = 2 };

// Whether a work of these counts shows under the filter: finished once every
// cell is filled, in progress before.
bool WorksFilterShows(WorksFilter filter, int filledGrids, int totalGrids);

class WorksFilterBar : public te::Node
{
public:
    static constexpr float kHeight = 100;

    // width: the window's; chosen: told the new filter after a tap changed it.
    static WorksFilterBar* create(float width, std::function<void(WorksFilter)> chosen);
    using te::Node::init;
    bool init(float width, std::function<void(WorksFilter)> chosen);

    WorksFilter Get() const { return filter_; }
    // Shows the filter as chosen; tells no one.
    void Set(WorksFilter filter);

private:
    void Redraw();

    WorksFilter filter_ = WorksFilter::All;
    std::function<void(WorksFilter)> told_;
    te::Sprite* chosen_ = nullptr; // the pill behind the chosen segment
    te::ui::Text* segments_[3] = {};
    float segmentWidth_ = 0;
};
