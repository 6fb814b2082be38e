#include "dialogs/ToastPlace.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Room left between the band and a control, so the two do not touch.
constexpr float kClearance = 12;

float Overlap(const te::Rect& a, const te::Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

te::Rect WorldBox(const te::Node& node)
{
    const te::Size s = node.getContentSize();
    return node.getNodeToWorldTransform().apply(te::Rect(0, 0, s.width, s.height));
}

bool Covers(const te::Rect& box, const te::Rect& visible)
{
    return box.getMinX() <= visible.getMinX() && box.getMinY() <= visible.getMinY() &&
           box.getMaxX() >= visible.getMaxX() && box.getMaxY() >= visible.getMaxY();
}

void Collect(te::Node* node, const te::Rect& visible, TouchableBoxes& boxes)
{
    if (!node->isVisible()) return;
    // Drawn over everything collected so far: a backdrop or a full-screen panel.
    const bool drawsItself = dynamic_cast<te::ColorLayer*>(node) || dynamic_cast<te::Sprite*>(node);
    if (drawsItself && node->getDisplayedOpacity() >= 128 && Covers(WorldBox(*node), visible)) {
        boxes.beneath.insert(boxes.beneath.end(), boxes.shown.begin(), boxes.shown.end());
        boxes.shown.clear();
    }
    auto* widget = dynamic_cast<te::ui::Widget*>(node);
    // A bar that takes touches so they miss what lies beneath (the menu's) is one to keep clear of too.
    if (widget && !dynamic_cast<te::ui::ScrollView*>(node) && widget->isTouchEnabled() &&
        widget->isEnabled()) {
        const te::Rect box = WorldBox(*node);
        if (box.size.width > 0 && box.size.height > 0) boxes.shown.push_back(box);
    }
    for (te::Node* child : node->getChildren()) Collect(child, visible, boxes);
}

} // namespace

float ToastBottom(const te::Rect& visible, const te::Size& band, const TouchableBoxes& controls, float lowest)
{
    const float x = visible.getMidX() - band.width / 2;
    const float highest = visible.getMaxY() - band.height;
    // A free place, if there is one, has one just above a control, just below
    // one, at the lowest place or at the top.
    std::vector<float> places{lowest, highest};
    for (const auto* list : {&controls.shown, &controls.beneath})
        for (const te::Rect& c : *list) {
            places.push_back(c.getMaxY() + kClearance);
            places.push_back(c.getMinY() - kClearance - band.height);
        }
    std::sort(places.begin(), places.end());
    const auto coveredOf = [](const te::Rect& rect, const std::vector<te::Rect>& list) {
        float covered = 0;
        for (const te::Rect& c : list) covered += Overlap(rect, c);
        return covered;
    };
    float best = lowest;
    std::pair<float, float> bestCovered{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (float y : places) {
        if (y < lowest || y > highest) continue;
        const te::Rect rect(x, y - kClearance, band.width, band.height + 2 * kClearance);
        const std::pair<float, float> covered{coveredOf(rect, controls.shown),
                                              coveredOf(rect, controls.beneath)};
        if (covered.first == 0 && covered.second == 0) return y;
        if (covered < bestCovered) best = y, bestCovered = covered;
    }
    return best;
}

TouchableBoxes FindTouchableBoxes(te::Node* scene, const te::Rect& visible)
{
    TouchableBoxes boxes;
    if (scene) Collect(scene, visible, boxes);
    return boxes;
}
