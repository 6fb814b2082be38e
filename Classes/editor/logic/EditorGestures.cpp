#include "editor/logic/EditorGestures.h"

#include <algorithm>
#include <cmath>

EditorGestures::EditorGestures(CanvasSurface& surface, GestureFrame frame) : surface_(surface), frame_(frame)
{
    active_.reserve(10);
}

float EditorGestures::Distance01() const
{
    const float dx = active_[0].location.x - active_[1].location.x;
    const float dy = active_[0].location.y - active_[1].location.y;
    return std::sqrt(dx * dx + dy * dy);
}

void EditorGestures::BasePinch()
{
    const float s = surface_.CanvasScale();
    const float d = Distance01();
    // Fingers that start together give no base to divide by: the scale holds until they part.
    pinchBase_ = d < 1.0f ? 0.0f : d / s;
    const CanvasPoint p = surface_.CanvasPosition();
    pinchAnchor_ = CanvasPoint{(active_[0].location.x - p.x) / s, (active_[0].location.y - p.y) / s};
}

void EditorGestures::EndStroke()
{
    if (strokeOpen_) surface_.StrokeEnded();
    strokeOpen_ = false;
    strokeTouch_ = -1;
}

void EditorGestures::Began(const GestureTouch& touch)
{
    // A second finger turns a stroke into a pinch: the stroke so far is its step.
    if (state_ == Draw) EndStroke();
    state_ = Press;
    touchTime_ = 0;
    active_.push_back(Active{touch.id, touch.location});
    if (active_.size() >= 2) {
        state_ = Pinch;
        BasePinch();
    }
}

void EditorGestures::Moved(const GestureTouch& touch)
{
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == touch.id; });
    if (it == active_.end()) return;
    it->location = touch.location;
    const float dx = touch.location.x - touch.previous.x, dy = touch.location.y - touch.previous.y;

    if (state_ == Press) {
        const float sx = touch.location.x - touch.start.x, sy = touch.location.y - touch.start.y;
        if (sx * sx + sy * sy > 100) state_ = Pan;
    }
    if (state_ == Pan) {
        const CanvasPoint p = surface_.CanvasPosition();
        surface_.SetCanvasTransform(CanvasPoint{p.x + dx, p.y + dy}, surface_.CanvasScale());
        return;
    }
    if (state_ == Pinch) {
        CanvasPoint p = surface_.CanvasPosition();
        float s = surface_.CanvasScale();
        if (active_.size() < 2) {
            state_ = Pan;
        } else if (pinchBase_ == 0) {
            BasePinch();
        } else {
            s = std::clamp(Distance01() / pinchBase_, kMinScale, kMaxScale);
            p = CanvasPoint{active_[0].location.x - pinchAnchor_.x * s,
                            active_[0].location.y - pinchAnchor_.y * s};
        }
        surface_.SetCanvasTransform(CanvasPoint{p.x + dx, p.y + dy}, s);
        return;
    }
    if (state_ == Draw) {
        if (strokeTouch_ < 0) strokeTouch_ = touch.id;
        if (touch.id != strokeTouch_) return;
        strokeOpen_ = true;
        if (!surface_.StrokeAt(touch.location)) return;
        const float len = std::sqrt(dx * dx + dy * dy);
        const float step = float(frame_.cellSize) * surface_.CanvasScale();
        if (len <= 0 || step <= 0) return;
        const int n = int(len / step);
        const float ux = -dx / len * step, uy = -dy / len * step;
        CanvasPoint q = touch.location;
        for (int i = 0; i < n; ++i) {
            q.x += ux;
            q.y += uy;
            surface_.StrokeAt(q);
        }
    }
}

void EditorGestures::Remove(int id)
{
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; });
    if (it == active_.end()) return;
    const bool firstTwoChange = (it - active_.begin()) < 2 && active_.size() > 2;
    active_.erase(it);
    // One of the pinching fingers lifted and two stay: carry on from the current scale.
    if (firstTwoChange && state_ == Pinch) BasePinch();
    if (id == strokeTouch_) EndStroke();
}

void EditorGestures::Ended(const GestureTouch& touch)
{
    if (std::none_of(active_.begin(), active_.end(), [&](const Active& a) { return a.id == touch.id; }))
        return;
    if (state_ == Press && touchTime_ < kTapSeconds) surface_.TapAt(touch.location);
    if (state_ == Draw) EndStroke();
    Remove(touch.id);
}

void EditorGestures::Cancelled(const GestureTouch& touch)
{
    Remove(touch.id);
    if (state_ == Draw && active_.empty()) EndStroke();
}

void EditorGestures::SnapTarget(CanvasPoint& position, float& scale) const
{
    const float w = frame_.width, h = frame_.height;
    const float s = surface_.CanvasScale();
    position = surface_.CanvasPosition();
    scale = s;
    if (s < 1) {
        position = CanvasPoint{w / 2, frame_.homeY};
        scale = 1;
        return;
    }
    const float k = w * s / 2;
    const float margin = (h - w) / 2;
    const float X = position.x, Y = position.y;
    if (X - k > 0) position.x = k;
    if (X + k < w) position.x = w - k;
    if (Y - k > margin) position.y = k + margin + frame_.homeY - h / 2;
    if (Y + k < h - margin) position.y = h - margin - k + frame_.homeY - h / 2;
}

void EditorGestures::Update(float dt)
{
    touchTime_ += dt;
    if (active_.empty() && state_ != Idle) {
        if (state_ == Draw) EndStroke();
        CanvasPoint p;
        float s;
        SnapTarget(p, s);
        const CanvasPoint now = surface_.CanvasPosition();
        if (p.x != now.x || p.y != now.y || s != surface_.CanvasScale()) surface_.SnapCanvasTo(p, s);
        state_ = Idle;
    }
    if (state_ == Press && touchTime_ > kHoldSeconds) state_ = Draw;
}
