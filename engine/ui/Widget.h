// The base of the UI widgets: a node that can take touches by itself.
//
// A touch-enabled widget claims a touch that begins inside it (hitTest) and
// swallows it unless told not to. It is "highlighted" while the finger stays
// inside; lifting the finger while highlighted is a click. Inside a scroll
// view the touch is shared: once the finger moves far enough to scroll, the
// widget loses its highlight and no click follows.
//
// Values set from code never fire events; only the player's touches do.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

#include <functional>

namespace te::ui {

class Widget : public Node
{
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    Widget();
    ~Widget() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Default on: a claimed touch reaches nothing below.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // Default on: touches are shared with an enclosing scroll view.
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright) { setEnabled(bright); }
    bool isBright() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // An enclosing scroll view took the current touch over: no highlight and
    // no click until the next touch begins.
    void yieldTouch();

    // Whether a world point falls on the widget (its content rectangle),
    // and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& world) const;
    bool isClippingParentContainsPoint(const Vec2& world) const;

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // Hears every click of every widget that has a click listener, just
    // before it runs (the application's tap sound); null: none.
    static void setClickObserver(std::function<void(Widget*)> observer);

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // The touch handlers the widget's own listener calls; public so that a
    // panel can feed a widget touches its own listener took.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A scroll view sees its children's touches here; other widgets pass
    // them on to their own widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Clipping widgets (layouts, scroll views) answer true.
    virtual bool isClippingEnabled() const { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    void propagateToParent(TouchEventType type, Touch* touch);
    void forwardToParent(TouchEventType type, Widget* sender, Touch* touch);
    void fireTouch(TouchEventType type);

private:
    void updateListener();
    RefPtr<TouchListenerOneByOne> listener_;
    bool touchEnabled_ = false, swallow_ = true, propagate_ = true;
    bool enabled_ = true, highlighted_ = false, yielded_ = false;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

} // namespace te::ui
