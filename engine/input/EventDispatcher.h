// Delivers touches and keys to listeners.
//
// Order: listeners bound to nodes hear events in scene-graph priority — the
// node drawn last (on top) first; fixed-priority listeners with a negative
// priority come before them, positive ones after, lower first. One-by-one
// touch listeners come before all-at-once ones. A node that is invisible (or
// has an invisible ancestor) or not in the running scene hears nothing.
//
// Touch life: a touch belongs to whoever took its begin until it ends or is
// cancelled; a touch swallowed by a one-by-one listener never reaches an
// all-at-once listener. Moves are coalesced to one per touch per frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputQueue.h"

#include <functional>
#include <map>
#include <vector>

namespace te {

class Node;

class EventDispatcher
{
public:
    // Binds the listener to the node; it lives until removed or the node dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const;

    // Window points → world points, set by the director.
    void setWindowToWorld(std::function<Vec2(Vec2)> convert) { windowToWorld_ = std::move(convert); }

    // Turns queued raw input into events and delivers them (once per frame).
    void dispatchQueued(InputQueue& queue);
    // Delivers one key event now.
    void dispatchKey(KeyCode code, bool pressed);
    // Cancels every touch down (scene replaced, application paused).
    void cancelAllTouches();
    // Touches down now.
    size_t activeTouchCount() const { return active_.size(); }

private:
    struct Active
    {
        int64_t finger;
        RefPtr<Touch> touch;
        bool swallowed = false;
    };
    void dispatchTouches(EventTouch::Phase phase, const std::vector<Touch*>& touches);
    std::vector<EventListener*> ordered(EventListener::Kind kind);
    bool hears(EventListener* listener) const;
    void purgeRemoved();
    int freeId() const;
    Active* findActive(int64_t finger);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Active> active_;
    std::function<Vec2(Vec2)> windowToWorld_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
};

} // namespace te
