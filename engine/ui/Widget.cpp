#include "engine/ui/Widget.h"
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Director.h"

namespace te::ui {

Widget::Widget() = default;

Widget::~Widget()
{
    if (listener_ && listener_->isRegistered())
        EventDispatcher::instance().removeEventListener(listener_.get());
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::updateListener()
{
    EventDispatcher* dispatcher = &EventDispatcher::instance();
    if (!touchEnabled_) {
        if (listener_) {
            dispatcher->removeEventListener(listener_.get());
            listener_.reset();
        }
        return;
    }
    if (listener_) {
        listener_->setSwallowTouches(swallow_);
        return;
    }
    listener_ = TouchListenerOneByOne::create(this, &Widget::onTouchBegan, &Widget::onTouchMoved,
                                              &Widget::onTouchEnded, &Widget::onTouchCancelled);
    listener_->setSwallowTouches(swallow_);
    dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setSwallowTouches(bool swallow)
{
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    onEnabledChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::yieldTouch()
{
    yielded_ = true;
    setHighlighted(false);
}

bool Widget::isClippingParentContainsPoint(const Vec2& world) const
{
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (!w || !w->isClippingEnabled()) continue;
        Vec2 local = w->convertToNodeSpace(world);
        const Size& s = w->getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(local)) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& world) const
{
    Vec2 local = convertToNodeSpace(world);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local) && isClippingParentContainsPoint(world);
}

static std::function<void(Widget*)>& clickObserver()
{
    static std::function<void(Widget*)> observer;
    return observer;
}

void Widget::setClickObserver(std::function<void(Widget*)> observer)
{
    clickObserver() = std::move(observer);
}

void Widget::fireTouch(TouchEventType type)
{
    // Keep the widget alive while user code runs: a handler may remove it.
    RefPtr<Widget> self(this);
    if (touchCallback_) touchCallback_(this, type);
    if (type == TouchEventType::ENDED && clickCallback_) {
        if (clickObserver()) clickObserver()(this);
        clickCallback_(this);
    }
}

void Widget::forwardToParent(TouchEventType type, Widget* sender, Touch* touch)
{
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
}

void Widget::propagateToParent(TouchEventType type, Touch* touch)
{
    if (propagate_) forwardToParent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    forwardToParent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    touchBegan_ = touch->getLocation();
    if (!enabled_ || !isVisibleInTree() || !hitTest(touchBegan_)) return false;
    yielded_ = false;
    setHighlighted(true);
    propagateToParent(TouchEventType::BEGAN, touch);
    fireTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    touchMoved_ = touch->getLocation();
    // The enclosing scroll view may take the touch over (and clear the highlight).
    if (!yielded_) setHighlighted(hitTest(touchMoved_));
    propagateToParent(TouchEventType::MOVED, touch);
    fireTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    touchEnded_ = touch->getLocation();
    RefPtr<Widget> self(this);
    propagateToParent(TouchEventType::ENDED, touch);
    bool click = highlighted_ && enabled_;
    setHighlighted(false);
    fireTouch(click ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    touchEnded_ = touch->getLocation();
    RefPtr<Widget> self(this);
    propagateToParent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    fireTouch(TouchEventType::CANCELED);
}

void Widget::onEnter()
{
    Node::onEnter();
}

void Widget::onExit()
{
    // A widget leaving the scene mid-press must not stay pressed.
    setHighlighted(false);
    Node::onExit();
}

} // namespace te::ui
