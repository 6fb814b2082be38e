// A scrolling view over an inner container larger than itself, vertical,
// horizontal or both.
//
// Children added to the scroll view go into the inner container, whose
// position is the scroll offset: (0, viewHeight - innerHeight) shows the top
// left, (0, 0) the bottom. A drag moves it (past the ends by half the finger's
// travel when bounce is on); a release keeps it going with inertia and
// settles it back inside; scrollTo* animates it over a duration, attenuated
// (quick start, soft stop) or linear; jumpTo* and setInnerContainerPosition
// set it at once and fire no scroll event.
//
// Every change of the container's position, whoever makes it (finger,
// inertia, animation, code, a new inner size), is heard by the moved
// listeners; the single event callback hears only the scroll events above.
//
// The view can take touches through its own listener, through its child
// widgets (a child's touch becomes a scroll once the finger travels far
// enough, and the child gets no click), or be fed by a panel that owns the
// touch (setTouchEnabled(false), then call the onTouch* handlers).
#pragma once

#include "engine/scene/ColorLayer.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace te::ui {

class ScrollView : public Layout
{
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;
    using MovedCallback = std::function<void(ScrollView*)>;
    // Travel after which a child's touch becomes a scroll.
    static constexpr float kChildFocusCancelOffset = 5.f;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return container_; }
    // At least the view's size. Shows the top left afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped into range when bounce is off.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBar_; }

    // Percent 0 is the top (vertical) or the left (horizontal), 100 the bottom or right.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Scrolls by `delta` inner-container points (kept inside the scroll
    // range) in `seconds` with attenuation, from where a running scroll was going.
    void scrollBy(const Vec2& delta, float seconds);
    void stopAutoScroll();
    bool isAutoScrolling() const { return auto_.active; }
    // A finger is on it or it is still moving on its own.
    bool isScrolling() const { return tracking_ || auto_.active || inertiaActive_; }

    // The one scroll-event callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    // Any number of container-moved listeners, called in the order added. The
    // id removes one; a listener may remove itself or others while called.
    int addMovedListener(MovedCallback callback);
    void removeMovedListener(int id);

    // Touch entry points (own listener, child interception or a feeding panel).
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // Children live in the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    // The inner container's children; Node's getChildren and its kin see
    // the view's own (the container and the scroll bar).
    const std::vector<Node*>& getContainerChildren() const { return container_->getChildren(); }
    size_t getContainerChildrenCount() const { return container_->getChildrenCount(); }
    Node* getContainerChildByTag(int tag) const { return container_->getChildByTag(tag); }
    Node* getContainerChildByName(const std::string& name) const { return container_->getChildByName(name); }

    void setContentSize(const Size& size) override;
    void update(float dt) override;

protected:
    // Lowest and highest container positions.
    Vec2 minPosition() const;
    Vec2 maxPosition() const { return Vec2(0, 0); }
    // Moves the container by a finger's delta; resistance past the ends.
    void dragBy(Vec2 delta);
    // Moves the container and reports it.
    void moveContainerTo(Vec2 position, bool report);
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    bool outOfBounds(Vec2 position) const;
    Vec2 clampPosition(Vec2 position) const;
    void fire(EventType type);
    void notifyMoved();
    // Called when a release leaves the container to settle; page views snap instead.
    virtual void releaseTouch(Vec2 velocity);
    virtual void onAutoScrollEnded() {}
    // Whether the finger of the last release moved the container at all.
    bool touchMoved() const { return moved_; }
    void beginTracking(Touch* touch);
    void moveTracking(Touch* touch);
    void endTracking(Touch* touch, bool cancelled);
    Vec2 axisMask() const;

    struct AutoScroll
    {
        bool active = false;
        bool attenuated = true;
        Vec2 from, to;
        float duration = 0, elapsed = 0;
    };
    AutoScroll auto_;

private:
    struct Sample
    {
        Vec2 delta;
        double time;
    };
    void updateScrollBar(bool show);
    void interceptHere(TouchEventType type, Widget* sender, Touch* touch);
    Layout* container_ = nullptr;
    ColorLayer* bar_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true;
    bool tracking_ = false, intercepting_ = false, moved_ = false, inertiaActive_ = false;
    RefPtr<Touch> tracked_; // the finger that scrolls; held so a stale one can be told apart
    Vec2 trackStart_, trackLast_;
    Vec2 velocity_;
    std::vector<Sample> samples_;
    float barIdle_ = 0;
    EventCallback eventCallback_;
    struct MovedListener
    {
        int id;
        MovedCallback callback; // empty once removed while the list was being called
    };
    std::vector<MovedListener> movedListeners_;
    int nextMovedId_ = 1;
    int notifying_ = 0;
};

} // namespace te::ui
