// Delivers touches and keys to listeners.
//
// Order: scene-graph priority — the node drawn last (on top) first,
// listeners of one node in order of addition. One-by-one touch listeners come
// before all-at-once ones. A node that is invisible (or has an invisible ancestor)
// or not in the running scene hears nothing new.
//
// Touch life: a touch belongs to the listeners that took its begin until it
// ends or is cancelled: its moves and end go to them and to no one else. A
// touch swallowed by a one-by-one listener reaches no listener below it, and
// never an all-at-once listener. Moves are coalesced to one per touch per
// frame, and the touches that moved in a frame arrive in one moved event.
//
// There is one, made and installed as the scene's input delivery when it is
// first asked for; it lives until the process ends. Backends and scripts
// queue raw input on it, and the director has it delivered once a frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/InputDelivery.h"

#include <memory>
#include <utility>
#include <vector>

namespace te {

class Node;
class WindowMapping;

class EventDispatcher final : public InputDelivery
{
public:
    static EventDispatcher& instance();

    // Raw input waiting for the next frame.
    InputQueue& input() { return input_; }

    // Binds the listener to the node; it lives until removed or the node dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node) override;
    void removeAllEventListeners();

    // The frame's delivery of input(): window points map to the world, and
    // touches may start, as the window says. Until a window is given, window
    // points are world points and a touch may start anywhere.
    void deliverQueued(const WindowMapping& window) override;
    // Turns queued raw input into events and delivers them, through the
    // window of the last delivery.
    void dispatchQueued(InputQueue& queue);
    // Delivers one key event now.
    void dispatchKey(KeyCode code, bool pressed, uint8_t mods = KeyModNone);
    // Delivers typed (or, composing, input-method) text now, to key listeners.
    void dispatchText(const std::string& text, bool composing);
    // Where the mouse pointer was last seen (hovering or with a button down),
    // in window points; false before it was seen.
    bool pointerWindow(Vec2& window) const
    {
        window = pointer_;
        return pointerSeen_;
    }
    // Cancels every touch down (scene replaced, application paused).
    void cancelAllTouches() override;
    // Forgets every touch down without telling anyone (teardown).
    void dropAllTouches() override;
    // Teardown: every listener and the raw input still queued.
    void dropListenersAndInput() override;
    // Touches down now.
    size_t activeTouchCount() const { return active_.size(); }

private:
    struct Active
    {
        int64_t finger;
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> owners; // took its begin, in the order they heard it
    };
    // Working storage of one dispatch, kept between frames so that delivering
    // touches allocates nothing once it has grown. A dispatch started from a
    // listener takes the next one of the pool, so nested dispatches never
    // share storage.
    struct Scratch
    {
        struct Moved
        {
            RefPtr<Touch> touch;
            size_t ownersBegin, ownersEnd; // into movedOwners
        };
        struct Ranked
        {
            EventListener* l;
            size_t keyBegin, keyEnd; // into keys
        };
        std::vector<RawInput> raw;
        std::vector<std::pair<int64_t, Vec2>> pendingMoves; // finger → world
        std::vector<Active*> moved;
        std::vector<Moved> items;
        std::vector<RefPtr<EventListener>> movedOwners; // kept alive while they hear
        std::vector<EventListener*> owners;
        std::vector<Touch*> touches;
        std::vector<Touch*> mine;
        std::vector<Ranked> ranked;
        std::vector<int64_t> keys;
        std::vector<int64_t> key;
        std::vector<EventListener*> ordered;
        void clear();
    };
    class ScratchLease;

    EventDispatcher() = default;
    Vec2 toWorld(const Vec2& window) const;
    void touchBegan(int64_t finger, Vec2 world);
    void touchesMoved(Scratch& s);
    void touchEnded(int64_t finger, Vec2 world, bool cancelled);
    // Fills s.ordered with the listeners of the kind that hear, in priority order.
    void ordered(EventListener::Kind kind, Scratch& s);
    bool hears(const EventListener* listener) const;
    void purge();
    int freeId() const;
    Active* findActive(int64_t finger);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Active> active_;
    InputQueue input_;
    const WindowMapping* window_ = nullptr;
    uint64_t nextOrder_ = 0;
    Vec2 pointer_;
    bool pointerSeen_ = false;
    int dispatching_ = 0;
    std::vector<std::unique_ptr<Scratch>> scratch_;
    size_t scratchInUse_ = 0;
};

} // namespace te
