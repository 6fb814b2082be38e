// Listeners for touches and keys. Fill in the callbacks, then register the
// listener with the event dispatcher, bound to a node (scene-graph priority).
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Event.h"

#include <functional>
#include <vector>

namespace te {

class Node;

class EventListener : public Ref
{
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };
    Kind getKind() const { return kind_; }
    // A disabled listener hears nothing and claims nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    Node* node_ = nullptr; // not retained: the node removes its listeners when it dies
    uint64_t addOrder_ = 0;
};

// Sees each touch on its own. onTouchBegan returning true claims the touch:
// its moves, end and cancel then come here. With swallowing on, a claimed
// touch reaches no listener below this one, one-by-one or all-at-once.
class TouchListenerOneByOne : public EventListener
{
public:
    static TouchListenerOneByOne* create();
    // One that hands every touch to OWNER's handlers, named by the owner (so
    // they may be private; virtual ones dispatch as usual).
    template <class Owner>
    static TouchListenerOneByOne*
    create(Owner* owner, bool (Owner::*began)(Touch*, Event*), void (Owner::*moved)(Touch*, Event*),
           void (Owner::*ended)(Touch*, Event*), void (Owner::*cancelled)(Touch*, Event*))
    {
        TouchListenerOneByOne* listener = create();
        listener->onTouchBegan = [owner, began](Touch* t, Event* e) { return (owner->*began)(t, e); };
        listener->onTouchMoved = [owner, moved](Touch* t, Event* e) { (owner->*moved)(t, e); };
        listener->onTouchEnded = [owner, ended](Touch* t, Event* e) { (owner->*ended)(t, e); };
        listener->onTouchCancelled = [owner, cancelled](Touch* t, Event* e) { (owner->*cancelled)(t, e); };
        return listener;
    }
    TouchListenerOneByOne() : EventListener(Kind::TouchOneByOne) {}
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Touches this listener claimed and still follows.
    bool claims(const Touch* touch) const;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

// Sees every touch no one-by-one listener swallowed, several at a time: all
// touches that moved in one frame arrive in one moved call, ordered by id.
class TouchListenerAllAtOnce : public EventListener
{
public:
    static TouchListenerAllAtOnce* create();
    TouchListenerAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class KeyListener : public EventListener
{
public:
    static KeyListener* create();
    KeyListener() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    // Typed and composing text (EventText), while text input is on.
    std::function<void(EventText*)> onText;
};

} // namespace te
