// Sections: set-up · container geometry · scrolling from code · touches ·
// inertia, bounce and auto-scroll per frame · children.
#include "engine/ui/ScrollView.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

namespace {
// Inertia: speed decays by e every kInertiaTime seconds; below kMinSpeed it stops.
constexpr float kInertiaTime = 0.35f;
constexpr float kMinSpeed = 20.f;
// Only the last moves before the release count for its speed.
constexpr double kVelocityWindow = 0.1;
constexpr float kBounceBackTime = 0.3f;
constexpr float kBarWidth = 4.f;
constexpr float kBarHideDelay = 0.5f;

float attenuate(float t)
{
    // Quintic ease-out: quick start, soft stop.
    float u = t - 1.f;
    return u * u * u * u * u + 1.f;
}
} // namespace

// ---- set-up

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    container_ = Layout::create();
    if (!container_) return false;
    Node::addChild(container_, 0, container_->getTag());
    bar_ = ColorLayer::create(Color4B(80, 80, 80, 150), kBarWidth, 10);
    if (bar_) {
        bar_->setVisible(false);
        Node::addChild(bar_, 1 << 20, bar_->getTag());
    }
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::setDirection(Direction direction)
{
    direction_ = direction;
}

Vec2 ScrollView::axisMask() const
{
    switch (direction_) {
    case Direction::VERTICAL:
        return Vec2(0, 1);
    case Direction::HORIZONTAL:
        return Vec2(1, 0);
    case Direction::BOTH:
        return Vec2(1, 1);
    case Direction::NONE:
        break;
    }
    return Vec2(0, 0);
}

void ScrollView::setScrollBarEnabled(bool enabled)
{
    scrollBar_ = enabled;
    if (!enabled && bar_) bar_->setVisible(false);
}

// ---- container geometry

void ScrollView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    if (container_) setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    container_->setContentSize(inner);
    Vec2 before = container_->getPosition();
    container_->setPosition(Vec2(0, view.height - inner.height));
    if (!(container_->getPosition() == before)) notifyMoved();
}

const Size& ScrollView::getInnerContainerSize() const
{
    return container_->getContentSize();
}

Vec2 ScrollView::minPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampPosition(Vec2 p) const
{
    Vec2 lo = minPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

bool ScrollView::outOfBounds(Vec2 p) const
{
    return !(clampPosition(p) == p);
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    moveContainerTo(bounce_ ? position : clampPosition(position), false);
}

Vec2 ScrollView::getInnerContainerPosition() const
{
    return container_->getPosition();
}

void ScrollView::fire(EventType type)
{
    if (!eventCallback_) return;
    RefPtr<ScrollView> self(this);
    eventCallback_(this, type);
}

int ScrollView::addMovedListener(MovedCallback callback)
{
    int id = nextMovedId_++;
    movedListeners_.push_back({id, std::move(callback)});
    return id;
}

void ScrollView::removeMovedListener(int id)
{
    auto it = std::find_if(movedListeners_.begin(), movedListeners_.end(),
                           [id](const MovedListener& l) { return l.id == id; });
    if (it == movedListeners_.end()) return;
    // While the list is being walked an entry is only emptied; the walk compacts it.
    if (notifying_)
        it->callback = nullptr;
    else
        movedListeners_.erase(it);
}

void ScrollView::notifyMoved()
{
    if (movedListeners_.empty()) return;
    RefPtr<ScrollView> self(this);
    ++notifying_;
    // By index: a listener may add others (called from the next move on) or remove any.
    for (size_t i = 0, n = movedListeners_.size(); i < n; ++i)
        if (movedListeners_[i].callback) {
            MovedCallback call = movedListeners_[i].callback;
            call(this);
        }
    if (--notifying_ == 0) std::erase_if(movedListeners_, [](const MovedListener& l) { return !l.callback; });
}

void ScrollView::moveContainerTo(Vec2 position, bool report)
{
    Vec2 before = container_->getPosition();
    if (position == before) return;
    container_->setPosition(position);
    notifyMoved();
    if (!report) return;
    updateScrollBar(true);
    fire(EventType::CONTAINER_MOVED);
    fire(EventType::SCROLLING);
    // The handler may have moved the container itself; report the ends it reached.
    Vec2 now = container_->getPosition(), lo = minPosition();
    if (direction_ != Direction::HORIZONTAL) {
        if (now.y <= lo.y && before.y > lo.y) fire(EventType::SCROLL_TO_TOP);
        if (now.y >= 0 && before.y < 0) fire(EventType::SCROLL_TO_BOTTOM);
        if (bounce_ && now.y < lo.y && before.y >= lo.y) fire(EventType::BOUNCE_TOP);
        if (bounce_ && now.y > 0 && before.y <= 0) fire(EventType::BOUNCE_BOTTOM);
    }
    if (direction_ != Direction::VERTICAL) {
        if (now.x >= 0 && before.x < 0) fire(EventType::SCROLL_TO_LEFT);
        if (now.x <= lo.x && before.x > lo.x) fire(EventType::SCROLL_TO_RIGHT);
        if (bounce_ && now.x > 0 && before.x <= 0) fire(EventType::BOUNCE_LEFT);
        if (bounce_ && now.x < lo.x && before.x >= lo.x) fire(EventType::BOUNCE_RIGHT);
    }
}

void ScrollView::dragBy(Vec2 delta)
{
    Vec2 mask = axisMask();
    delta = Vec2(delta.x * mask.x, delta.y * mask.y);
    Vec2 p = container_->getPosition();
    Vec2 target = p + delta;
    if (bounce_) {
        // Past an end the container follows the finger at half speed.
        Vec2 clamped = clampPosition(target);
        if (target.x != clamped.x) target.x = p.x + delta.x * 0.5f;
        if (target.y != clamped.y) target.y = p.y + delta.y * 0.5f;
    } else {
        target = clampPosition(target);
    }
    moveContainerTo(target, true);
}

void ScrollView::updateScrollBar(bool show)
{
    if (!bar_) return;
    if (!scrollBar_ || direction_ == Direction::NONE) {
        bar_->setVisible(false);
        return;
    }
    if (show) barIdle_ = 0;
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    Vec2 p = container_->getPosition(), lo = minPosition();
    bool vertical = direction_ != Direction::HORIZONTAL;
    float viewLen = vertical ? view.height : view.width;
    float innerLen = vertical ? inner.height : inner.width;
    if (innerLen <= viewLen || viewLen <= 0) {
        bar_->setVisible(false);
        return;
    }
    float len = std::max(kBarWidth * 4, viewLen * viewLen / innerLen);
    float range = vertical ? -lo.y : -lo.x;
    // Fraction of the way from the start (top or left) to the end.
    float f = range > 0 ? (vertical ? (p.y - lo.y) / range : -p.x / range) : 0.f;
    f = std::clamp(f, 0.f, 1.f);
    if (vertical) {
        bar_->setContentSize(Size(kBarWidth, len));
        bar_->setPosition(Vec2(view.width - kBarWidth - 2, (viewLen - len) * (1 - f)));
    } else {
        bar_->setContentSize(Size(len, kBarWidth));
        bar_->setPosition(Vec2((viewLen - len) * f, 2));
    }
    if (show) bar_->setVisible(true);
}

// ---- scrolling from code

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated)
{
    inertiaActive_ = false;
    auto_ = AutoScroll{};
    Vec2 from = container_->getPosition();
    if (seconds <= 0) {
        moveContainerTo(target, true);
        onAutoScrollEnded();
        fire(EventType::AUTOSCROLL_ENDED);
        return;
    }
    auto_.active = true;
    auto_.attenuated = attenuated;
    auto_.from = from;
    auto_.to = target;
    auto_.duration = seconds;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(container_->getPositionX(), lo.y * (1 - f)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * f, container_->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollBy(const Vec2& delta, float seconds)
{
    const Vec2 from = auto_.active ? auto_.to : container_->getPosition();
    const Vec2 mask = axisMask();
    const Vec2 target = clampPosition(Vec2(from.x + delta.x * mask.x, from.y + delta.y * mask.y));
    if (target == container_->getPosition()) return;
    startAutoScroll(target, seconds, true);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopAutoScroll();
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    moveContainerTo(Vec2(container_->getPositionX(), minPosition().y * (1 - f)), false);
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopAutoScroll();
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    moveContainerTo(Vec2(minPosition().x * f, container_->getPositionY()), false);
}

void ScrollView::jumpToTop()
{
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom()
{
    jumpToPercentVertical(100);
}

void ScrollView::stopAutoScroll()
{
    auto_.active = false;
    inertiaActive_ = false;
}

// ---- touches

void ScrollView::beginTracking(Touch* touch)
{
    stopAutoScroll();
    tracking_ = true;
    moved_ = false;
    tracked_ = touch;
    trackStart_ = trackLast_ = touch->getLocation();
    samples_.clear();
}

void ScrollView::moveTracking(Touch* touch)
{
    if (!tracking_ || touch != tracked_.get()) return;
    Vec2 now = touch->getLocation();
    // Touch locations are world points; the container moves in our own space.
    Vec2 delta = convertToNodeSpace(now) - convertToNodeSpace(trackLast_);
    trackLast_ = now;
    if (delta == Vec2()) return;
    if (!moved_) {
        moved_ = true;
        fire(EventType::SCROLLING_BEGAN);
    }
    samples_.push_back({delta, Director::instance().getTotalTime()});
    if (samples_.size() > 32) samples_.erase(samples_.begin());
    dragBy(delta);
}

void ScrollView::endTracking(Touch* touch, bool cancelled)
{
    if (!tracking_ || touch != tracked_.get()) return;
    tracking_ = false;
    intercepting_ = false;
    tracked_.reset();
    Vec2 velocity;
    double now = Director::instance().getTotalTime();
    Vec2 sum;
    double first = now;
    for (const Sample& s : samples_)
        if (now - s.time <= kVelocityWindow) {
            sum += s.delta;
            first = std::min(first, s.time);
        }
    // The speed spans the window up to now: a finger that stopped before lifting gives none.
    double span = std::max(now - first, 1.0 / 60.0);
    if (!cancelled && !samples_.empty()) velocity = sum / float(span);
    Vec2 mask = axisMask();
    releaseTouch(Vec2(velocity.x * mask.x, velocity.y * mask.y));
    if (moved_ && !isScrolling()) fire(EventType::SCROLLING_ENDED);
}

void ScrollView::releaseTouch(Vec2 velocity)
{
    Vec2 p = container_->getPosition();
    if (outOfBounds(p)) {
        startAutoScroll(clampPosition(p), kBounceBackTime, true);
        return;
    }
    if (inertia_ && velocity.length() > kMinSpeed) {
        velocity_ = velocity;
        inertiaActive_ = true;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    bool ours = tracking_ && touch == tracked_.get(); // a child already began it for us
    // One finger scrolls at a time; but a finger whose end never reached us
    // (a panel fed us its begin and gave the rest to another view) is gone
    // once nothing but this view holds it, and must not block the next one.
    if (tracking_ && !ours && tracked_->getReferenceCount() > 1 && isTouchEnabled()) return false;
    if (tracking_ && !ours) {
        tracking_ = false;
        intercepting_ = false;
    }
    if (!Widget::onTouchBegan(touch, event)) return ours;
    if (!ours) beginTracking(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    if (!intercepting_) moveTracking(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    endTracking(touch, false);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    endTracking(touch, true);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    interceptHere(type, sender, touch);
    // An enclosing scroll view shares the touch too: a vertical drag that
    // starts on a horizontal strip scrolls the page around it.
    forwardToParent(type, sender, touch);
}

void ScrollView::interceptHere(TouchEventType type, Widget* sender, Touch* touch)
{
    // A fed scroll view leaves its children's touches to the panel that feeds it.
    if (!isTouchEnabled() || !isEnabled()) return;
    switch (type) {
    case TouchEventType::BEGAN:
        if (tracking_ && tracked_->getReferenceCount() > 1) return;
        beginTracking(touch);
        intercepting_ = true;
        break;
    case TouchEventType::MOVED:
        if (!intercepting_) return;
        if ((touch->getLocation() - trackStart_).length() > kChildFocusCancelOffset) sender->yieldTouch();
        moveTracking(touch);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (!intercepting_) return;
        endTracking(touch, type == TouchEventType::CANCELED);
        break;
    }
}

// ---- per frame

void ScrollView::update(float dt)
{
    if (auto_.active) {
        auto_.elapsed += dt;
        float t = std::min(1.f, auto_.elapsed / auto_.duration);
        float k = auto_.attenuated ? attenuate(t) : t;
        moveContainerTo(auto_.from + (auto_.to - auto_.from) * k, true);
        if (t >= 1.f) {
            auto_.active = false;
            onAutoScrollEnded();
            fire(EventType::AUTOSCROLL_ENDED);
            if (!isScrolling()) fire(EventType::SCROLLING_ENDED);
        }
    } else if (inertiaActive_ && !tracking_) {
        Vec2 p = container_->getPosition();
        Vec2 next = p + velocity_ * dt;
        velocity_ *= std::exp(-dt / kInertiaTime);
        if (outOfBounds(next)) {
            if (bounce_) {
                // Overshoot briefly, then settle back at the end.
                velocity_ *= std::exp(-dt * 20.f);
                moveContainerTo(next, true);
                if (velocity_.length() < kMinSpeed * 10) {
                    inertiaActive_ = false;
                    startAutoScroll(clampPosition(next), kBounceBackTime, true);
                }
            } else {
                inertiaActive_ = false;
                moveContainerTo(clampPosition(next), true);
                fire(EventType::SCROLLING_ENDED);
            }
        } else {
            moveContainerTo(next, true);
            if (velocity_.length() < kMinSpeed) {
                inertiaActive_ = false;
                fire(EventType::SCROLLING_ENDED);
            }
        }
    }
    if (bar_ && bar_->isVisible() && !isScrolling()) {
        barIdle_ += dt;
        if (barIdle_ >= kBarHideDelay) bar_->setVisible(false);
    }
}

// ---- children

void ScrollView::addChild(Node* child)
{
    container_->addChild(child);
}
void ScrollView::addChild(Node* child, int z)
{
    container_->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag)
{
    container_->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name)
{
    container_->addChild(child, z, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child && child->getParent() == container_)
        container_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    container_->removeAllChildren();
}

} // namespace te::ui
