// Event dispatch: registration · drawing-order keys that rank listeners ·
// touches (raw input to began, coalesced moved, ended and cancelled, with
// the owners of each touch) · keys.
#include "engine/input/EventDispatcher.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <map>

namespace te {

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

// ---- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) return;
    if (listener->registered_) {
        logLine("listener not added: it is registered already");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->addOrder_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener) return;
    if (priority == 0) {
        logLine("listener not added: fixed priority 0 belongs to scene-graph listeners");
        return;
    }
    if (listener->registered_) {
        logLine("listener not added: it is registered already");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->addOrder_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    listener->node_ = nullptr;
    if (auto* one = dynamic_cast<TouchListenerOneByOne*>(listener)) one->claimed_.clear();
    purge();
}

void EventDispatcher::removeEventListenersForNode(Node* node)
{
    bool any = false;
    for (auto& l : listeners_)
        if (l->node_ == node && l->registered_) {
            l->registered_ = false;
            l->removed_ = true;
            l->node_ = nullptr;
            any = true;
        }
    if (any) purge();
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->removed_ = true;
        l->node_ = nullptr;
    }
    purge();
}

size_t EventDispatcher::listenerCount() const
{
    size_t n = 0;
    for (auto& l : listeners_)
        if (l->registered_) ++n;
    return n;
}

void EventDispatcher::purge()
{
    // While dispatching, the loops hold raw pointers into the list.
    if (dispatching_ > 0) return;
    std::vector<RefPtr<EventListener>> dead;
    auto split = std::stable_partition(listeners_.begin(), listeners_.end(),
                                       [](const RefPtr<EventListener>& l) { return l->registered_; });
    std::move(split, listeners_.end(), std::back_inserter(dead));
    listeners_.erase(split, listeners_.end());
}

// ---- order

bool EventDispatcher::hears(const EventListener* l) const
{
    if (!l->registered_ || !l->enabled_) return false;
    if (!l->node_) return true;
    return l->node_->isRunning() && l->node_->isVisibleInTree();
}

// The place of a node in drawing order as a sequence: for each step down
// from the root, 2 × the child's index + 1; last, 2 × the number of the
// node's children drawn below it (where the node itself draws). Larger
// sequences are drawn later.
static std::vector<int64_t> drawKey(const Node* node)
{
    std::vector<int64_t> key;
    int64_t below = 0;
    for (const Node* c : node->getChildren())
        if (c->getLocalZOrder() < 0) ++below;
    key.push_back(2 * below);
    for (const Node* n = node; n->getParent(); n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        int64_t index = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
        key.push_back(2 * index + 1);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Kind kind)
{
    struct Item
    {
        EventListener* l;
        int band; // 0 negative fixed, 1 scene graph, 2 positive fixed
        std::vector<int64_t> key;
    };
    std::vector<Item> items;
    for (auto& l : listeners_) {
        if (l->kind_ != kind || !hears(l.get())) continue;
        Item it{l.get(), l->node_ ? 1 : (l->fixedPriority_ < 0 ? 0 : 2), {}};
        if (l->node_) it.key = drawKey(l->node_);
        items.push_back(std::move(it));
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.band != 1) {
            if (a.l->fixedPriority_ != b.l->fixedPriority_) return a.l->fixedPriority_ < b.l->fixedPriority_;
            return a.l->addOrder_ < b.l->addOrder_;
        }
        if (a.key != b.key) return a.key > b.key; // on top first
        return a.l->addOrder_ < b.l->addOrder_;
    });
    std::vector<EventListener*> out;
    out.reserve(items.size());
    for (auto& it : items) out.push_back(it.l);
    return out;
}

// ---- touches

int EventDispatcher::freeId() const
{
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& a : active_)
            if (a.touch->getId() == id) used = true;
        if (!used) return id;
    }
}

EventDispatcher::Active* EventDispatcher::findActive(int64_t finger)
{
    for (auto& a : active_)
        if (a.finger == finger) return &a;
    return nullptr;
}

void EventDispatcher::dispatchQueued(InputQueue& queue)
{
    std::vector<RawInput> raw;
    queue.take(raw);
    if (raw.empty()) return;
    ++dispatching_;
    // Moves wait until the frame's input is read or the finger ends, so each
    // touch moves at most once per frame and together with the others.
    std::map<int64_t, Vec2> pendingMoves;
    auto flushMoves = [&] {
        if (pendingMoves.empty()) return;
        std::vector<Active*> moved;
        for (auto& [finger, world] : pendingMoves)
            if (Active* a = findActive(finger)) {
                a->touch->moveTo(world);
                moved.push_back(a);
            }
        pendingMoves.clear();
        touchesMoved(moved);
    };
    for (const RawInput& in : raw) {
        if (in.kind != RawInput::Kind::KeyDown && in.kind != RawInput::Kind::KeyUp) {
            pointer_ = in.window;
            pointerSeen_ = true;
        }
        switch (in.kind) {
        case RawInput::Kind::Hover:
            break;
        case RawInput::Kind::Down:
            flushMoves();
            if (touchArea_ && !touchArea_(in.window)) break;
            touchBegan(in.finger, windowToWorld_ ? windowToWorld_(in.window) : in.window);
            break;
        case RawInput::Kind::Move:
            if (findActive(in.finger))
                pendingMoves[in.finger] = windowToWorld_ ? windowToWorld_(in.window) : in.window;
            break;
        case RawInput::Kind::Up:
        case RawInput::Kind::Cancel:
            flushMoves();
            touchEnded(in.finger, windowToWorld_ ? windowToWorld_(in.window) : in.window,
                       in.kind == RawInput::Kind::Cancel);
            break;
        case RawInput::Kind::KeyDown:
        case RawInput::Kind::KeyUp:
            flushMoves();
            dispatchKey(in.key, in.kind == RawInput::Kind::KeyDown, in.mods);
            break;
        }
    }
    flushMoves();
    --dispatching_;
    purge();
}

void EventDispatcher::touchBegan(int64_t finger, Vec2 world)
{
    if (findActive(finger)) return; // a finger cannot go down twice
    Active entry{finger, RefPtr<Touch>::adopt(new Touch()), {}};
    entry.touch->setTouchInfo(freeId(), world);
    Touch* touch = entry.touch.get();
    active_.push_back(std::move(entry));
    const int64_t key = finger;

    ++dispatching_;
    EventTouch event(EventTouch::Phase::Began, {touch});
    std::vector<RefPtr<EventListener>> owners;
    bool swallowed = false;
    for (EventListener* l : ordered(EventListener::Kind::TouchOneByOne)) {
        auto* one = static_cast<TouchListenerOneByOne*>(l);
        if (!hears(one) || !one->onTouchBegan) continue;
        event.setCurrentTarget(one->node_);
        RefPtr<EventListener> keep(one);
        if (one->onTouchBegan(touch, &event) && one->registered_) {
            one->claimed_.push_back(touch);
            owners.push_back(keep);
            if (one->swallow_) swallowed = true;
        }
        if (swallowed || event.isStopped()) break;
    }
    if (!swallowed && !event.isStopped()) {
        for (EventListener* l : ordered(EventListener::Kind::TouchAllAtOnce)) {
            auto* all = static_cast<TouchListenerAllAtOnce*>(l);
            if (!hears(all)) continue;
            owners.emplace_back(all);
            event.setCurrentTarget(all->node_);
            if (all->onTouchesBegan) all->onTouchesBegan(event.getTouches(), &event);
            if (event.isStopped()) break;
        }
    }
    if (Active* a = findActive(key)) a->owners = std::move(owners);
    --dispatching_;
}

void EventDispatcher::touchesMoved(std::vector<Active*>& moved)
{
    if (moved.empty()) return;
    // Copies: handlers may end touches and reshape active_.
    struct Moved
    {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> owners;
    };
    std::vector<Moved> items;
    for (Active* a : moved) items.push_back({a->touch, a->owners});
    std::sort(items.begin(), items.end(),
              [](const Moved& a, const Moved& b) { return a.touch->getId() < b.touch->getId(); });
    std::vector<Touch*> all;
    for (auto& m : items) all.push_back(m.touch.get());

    // Owners in the order they heard the begins: one-by-one listeners before
    // all-at-once ones, each in its priority. An owner keeps hearing a touch it
    // took even if its node was hidden since, so it sees the touch end.
    std::vector<EventListener*> owners;
    for (auto& m : items)
        for (auto& o : m.owners)
            if (std::find(owners.begin(), owners.end(), o.get()) == owners.end()) owners.push_back(o.get());
    std::stable_partition(owners.begin(), owners.end(),
                          [](EventListener* l) { return l->kind_ == EventListener::Kind::TouchOneByOne; });

    ++dispatching_;
    EventTouch event(EventTouch::Phase::Moved, all);
    for (EventListener* l : owners) {
        if (event.isStopped()) break;
        if (!l->registered_ || !l->enabled_) continue;
        event.setCurrentTarget(l->node_);
        if (l->kind_ == EventListener::Kind::TouchOneByOne) {
            auto* one = static_cast<TouchListenerOneByOne*>(l);
            for (auto& m : items) {
                if (!one->claims(m.touch.get())) continue;
                if (one->onTouchMoved) one->onTouchMoved(m.touch.get(), &event);
                if (event.isStopped() || !one->registered_) break;
            }
            continue;
        }
        auto* allAtOnce = static_cast<TouchListenerAllAtOnce*>(l);
        std::vector<Touch*> mine;
        for (auto& m : items)
            for (auto& o : m.owners)
                if (o.get() == l) mine.push_back(m.touch.get());
        if (mine.empty() || !allAtOnce->onTouchesMoved) continue;
        EventTouch sub(EventTouch::Phase::Moved, mine);
        sub.setCurrentTarget(l->node_);
        allAtOnce->onTouchesMoved(sub.getTouches(), &sub);
        if (sub.isStopped()) break;
    }
    --dispatching_;
}

void EventDispatcher::touchEnded(int64_t finger, Vec2 world, bool cancelled)
{
    Active* a = findActive(finger);
    if (!a) return; // an end without a begin is dropped
    RefPtr<Touch> touch = a->touch;
    std::vector<RefPtr<EventListener>> owners = std::move(a->owners);
    active_.erase(active_.begin() + (a - active_.data()));
    if (!(touch->getLocation() == world)) touch->moveTo(world);

    ++dispatching_;
    EventTouch event(cancelled ? EventTouch::Phase::Cancelled : EventTouch::Phase::Ended, {touch.get()});
    for (auto& o : owners) {
        if (o->kind_ != EventListener::Kind::TouchOneByOne) continue;
        auto* one = static_cast<TouchListenerOneByOne*>(o.get());
        auto it = std::find(one->claimed_.begin(), one->claimed_.end(), touch.get());
        if (it == one->claimed_.end()) continue;
        one->claimed_.erase(it);
        if (!one->registered_ || !one->enabled_ || event.isStopped()) continue;
        event.setCurrentTarget(one->node_);
        auto& fn = cancelled ? one->onTouchCancelled : one->onTouchEnded;
        if (fn) fn(touch.get(), &event);
    }
    for (auto& o : owners) {
        if (o->kind_ != EventListener::Kind::TouchAllAtOnce || event.isStopped()) continue;
        auto* all = static_cast<TouchListenerAllAtOnce*>(o.get());
        if (!all->registered_ || !all->enabled_) continue;
        event.setCurrentTarget(all->node_);
        auto& fn = cancelled ? all->onTouchesCancelled : all->onTouchesEnded;
        if (fn) fn(event.getTouches(), &event);
    }
    --dispatching_;
}

void EventDispatcher::cancelAllTouches()
{
    while (!active_.empty()) {
        Active& a = active_.back();
        touchEnded(a.finger, a.touch->getLocation(), true);
    }
    purge();
}

void EventDispatcher::dropAllTouches()
{
    for (auto& a : active_)
        for (auto& o : a.owners)
            if (o->kind_ == EventListener::Kind::TouchOneByOne)
                static_cast<TouchListenerOneByOne*>(o.get())->claimed_.clear();
    active_.clear();
}

// ---- keys

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, uint8_t mods)
{
    ++dispatching_;
    EventKeyboard event(code, pressed, mods);
    for (EventListener* l : ordered(EventListener::Kind::Keyboard)) {
        auto* k = static_cast<KeyListener*>(l);
        if (!hears(k)) continue;
        RefPtr<EventListener> keep(k);
        event.setCurrentTarget(k->node_);
        auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (fn) fn(code, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purge();
}

} // namespace te
