// Event dispatch: registration · drawing-order keys that rank listeners ·
// touches (raw input to began, coalesced moved, ended and cancelled, with
// the owners of each touch) · keys.
#include "engine/input/EventDispatcher.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/WindowMapping.h"

#include <algorithm>

namespace te {

EventDispatcher& EventDispatcher::instance()
{
    // Never destroyed: nodes that die during the director's teardown at exit
    // still call it.
    static EventDispatcher* dispatcher = [] {
        auto* d = new EventDispatcher;
        // Runs inside the static's initializer, so it happens once, on the first call.
        install(d);
        return d;
    }();
    return *dispatcher;
}

// ---- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) return;
    // A listener has room for one node and one place in the order, so a second registration is
    // refused instead of rebinding it.
    if (listener->registered_) {
        logLine("listener not added: it is registered already");
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    listener->removed_ = false;
    // The number only grows, so a listener removed and added again ranks behind those already on
    // the same node.
    listener->addOrder_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->registered_) return;
    // The flags change at once, so the listener stops hearing even in the middle of a dispatch;
    // purge drops it from the list when no loop is running.
    listener->registered_ = false;
    listener->removed_ = true;
    listener->node_ = nullptr;
    // Without its claims, a one-by-one listener is passed over when the touches it took move or
    // end.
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
            // The node may be on its way out, so its address must not stay behind in a listener
            // that is still waiting for purge.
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

void EventDispatcher::purge()
{
    // While dispatching, the loops hold raw pointers into the list.
    if (dispatching_ > 0) return;
    if (std::all_of(listeners_.begin(), listeners_.end(),
                    [](const RefPtr<EventListener>& l) { return l->registered_; }))
        return; // the usual frame: nothing to drop, and no partition buffer
    // The dropped references move here first and go when the function returns, so whatever a
    // listener's destruction sets off finds listeners_ already whole.
    std::vector<RefPtr<EventListener>> dead;
    auto split = std::stable_partition(listeners_.begin(), listeners_.end(),
                                       [](const RefPtr<EventListener>& l) { return l->registered_; });
    std::move(split, listeners_.end(), std::back_inserter(dead));
    listeners_.erase(split, listeners_.end());
}

// ---- working storage

void EventDispatcher::Scratch::clear()
{
    // Clearing a vector keeps its capacity, so the next lease can refill these without allocating;
    // it also releases the touches and listeners held by RefPtr.
    raw.clear();
    pendingMoves.clear();
    moved.clear();
    items.clear();
    movedOwners.clear();
    owners.clear();
    touches.clear();
    mine.clear();
    ranked.clear();
    keys.clear();
    key.clear();
    ordered.clear();
}

// Lends the next free scratch of the pool for a scope; what it holds (the
// listeners kept alive among it) is let go when the scope ends.
class EventDispatcher::ScratchLease
{
public:
    explicit ScratchLease(EventDispatcher& d) : d_(d)
    {
        // Leases are scoped and end in reverse order, so a count is enough to tell the free ones.
        // For example, dispatchQueued holds scratch 0, touchBegan takes 1, and a key dispatched
        // from its handler takes 2. The pool holds pointers, so a scratch stays where it is when
        // the vector grows under an outer lease.
        if (d_.scratchInUse_ == d_.scratch_.size()) d_.scratch_.push_back(std::make_unique<Scratch>());
        s_ = d_.scratch_[d_.scratchInUse_++].get();
    }
    ~ScratchLease()
    {
        s_->clear();
        --d_.scratchInUse_;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *s_; }

private:
    EventDispatcher& d_;
    Scratch* s_;
};

// ---- order

bool EventDispatcher::hears(const EventListener* l) const
{
    // registered_ has to be tested first: removal sets node_ to null, and the next line
    // dereferences it.
    if (!l->registered_ || !l->enabled_) return false;
    return l->node_->isRunning() && l->node_->isVisibleInTree();
}

// The place of a node in drawing order as a sequence: for each step down
// from the root, 2 × the child's index + 1; last, 2 × the number of the
// node's children drawn below it (where the node itself draws). Larger
// sequences are drawn later. Written into key, which is cleared first.
static void drawKey(const Node* node, std::vector<int64_t>& key)
{
    key.clear();
    int64_t below = 0;
    for (const Node* c : node->getChildren())
        if (c->getLocalZOrder() < 0) ++below;
    // Example: a root has child A at index 0 with a negative z order and child B at index 1 with z
    // order 0, both without children. The keys are A {1, 0}, root {2} and B {3, 0}, so A is drawn
    // first, then the root, then B. Steps to a child are odd and the closing number is even, so a
    // node never ties with its own descendants.
    key.push_back(2 * below);
    for (const Node* n = node; n->getParent(); n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        int64_t index = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
        key.push_back(2 * index + 1);
    }
    // The walk went from the node up to the root, while comparison has to start at the root.
    std::reverse(key.begin(), key.end());
}

// Takes a snapshot: listeners added by a handler are not in it and wait for the next event. The
// pointers are raw, so callers raise dispatching_ first, which keeps purge from dropping a
// listener while they loop. They also ask hears() again before each call, because an earlier
// handler may have removed, disabled or hidden a later listener.
void EventDispatcher::ordered(EventListener::Kind kind, Scratch& s)
{
    s.ranked.clear();
    s.keys.clear();
    s.ordered.clear();
    for (auto& l : listeners_) {
        if (l->kind_ != kind || !hears(l.get())) continue;
        // All keys share one vector, and each entry records a range of positions in it. Pointers
        // would break when the vector grows during this loop.
        Scratch::Ranked r{l.get(), s.keys.size(), s.keys.size()};
        drawKey(l->node_, s.key);
        s.keys.insert(s.keys.end(), s.key.begin(), s.key.end());
        r.keyEnd = s.keys.size();
        s.ranked.push_back(r);
    }
    // Every pair differs (the order of addition breaks ties), so a plain sort
    // gives the stable order without a merge buffer.
    const int64_t* keys = s.keys.data();
    std::sort(s.ranked.begin(), s.ranked.end(), [keys](const Scratch::Ranked& a, const Scratch::Ranked& b) {
        const int64_t *ab = keys + a.keyBegin, *ae = keys + a.keyEnd;
        const int64_t *bb = keys + b.keyBegin, *be = keys + b.keyEnd;
        // The arguments are swapped to sort in descending order: {3, 0} comes before {2}, which
        // comes before {1, 0}.
        if (!std::equal(ab, ae, bb, be)) return std::lexicographical_compare(bb, be, ab, ae); // on top first
        return a.l->addOrder_ < b.l->addOrder_;
    });
    for (auto& r : s.ranked) s.ordered.push_back(r.l);
}

// ---- touches

int EventDispatcher::freeId() const
{
    // Gives the smallest id not in use: with touches 0 and 2 down, the next is 1. Ids are
    // therefore reused once a touch has ended.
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

void EventDispatcher::dropListenersAndInput()
{
    removeAllEventListeners();
    // The queue is emptied into a local vector, and the input goes with it unread.
    std::vector<RawInput> dropped;
    input_.take(dropped);
}

Vec2 EventDispatcher::toWorld(const Vec2& window) const
{
    return window_ ? window_->windowToWorld(window) : window;
}

void EventDispatcher::deliverQueued(const WindowMapping& window)
{
    // The pointer is kept after this call for later dispatches and for touches that begin, so the
    // window must live until another delivery replaces it.
    window_ = &window;
    dispatchQueued(input_);
}

void EventDispatcher::dispatchQueued(InputQueue& queue)
{
    ScratchLease lease(*this);
    Scratch& s = *lease;
    queue.take(s.raw); // swaps buffers: both keep their room for the next frame
    // Returning before the counter is raised leaves nothing to undo; the lease gives its scratch
    // back by itself.
    if (s.raw.empty()) return;
    ++dispatching_;
    // Moves wait until the frame's input is read or the finger ends, so each
    // touch moves at most once per frame and together with the others.
    auto flushMoves = [&] {
        if (s.pendingMoves.empty()) return;
        std::sort(s.pendingMoves.begin(), s.pendingMoves.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        s.moved.clear();
        for (auto& [finger, world] : s.pendingMoves)
            if (Active* a = findActive(finger)) {
                a->touch->moveTo(world);
                // These pointers hold only until active_ changes. Nothing calls a handler before
                // touchesMoved has copied what it needs from them.
                s.moved.push_back(a);
            }
        s.pendingMoves.clear();
        touchesMoved(s);
    };
    for (const RawInput& in : s.raw) {
        // Keys and text carry no pointer position, so they leave the last seen one alone.
        const bool keyboard = in.kind == RawInput::Kind::KeyDown || in.kind == RawInput::Kind::KeyUp ||
                              in.kind == RawInput::Kind::Text || in.kind == RawInput::Kind::Composing;
        if (!keyboard) {
            pointer_ = in.window;
            pointerSeen_ = true;
        }
        switch (in.kind) {
        case RawInput::Kind::Hover:
            break;
        case RawInput::Kind::Down:
            // Waiting moves go out first, so listeners hear them before the new touch begins, in
            // the order the input came.
            flushMoves();
            // A refused finger gets no entry in active_, so its later moves and its end are
            // dropped as well.
            if (window_ && !window_->takesTouchAt(in.window)) break;
            touchBegan(in.finger, toWorld(in.window));
            break;
        case RawInput::Kind::Move:
            if (findActive(in.finger)) {
                const Vec2 world = toWorld(in.window);
                // Three moves of one finger to (1, 1), (2, 2) and (3, 3) with no other touch or
                // key input between them leave one entry, (3, 3).
                auto it = std::find_if(s.pendingMoves.begin(), s.pendingMoves.end(),
                                       [&](const auto& p) { return p.first == in.finger; });
                if (it != s.pendingMoves.end())
                    it->second = world; // the latest place wins
                else
                    s.pendingMoves.emplace_back(in.finger, world);
            }
            break;
        case RawInput::Kind::Up:
        case RawInput::Kind::Cancel:
            // The finger's last move has to be delivered while its entry still exists, because
            // touchEnded erases it.
            flushMoves();
            touchEnded(in.finger, toWorld(in.window), in.kind == RawInput::Kind::Cancel);
            break;
        case RawInput::Kind::KeyDown:
        case RawInput::Kind::KeyUp:
            flushMoves();
            dispatchKey(in.key, in.kind == RawInput::Kind::KeyDown, in.mods);
            break;
        case RawInput::Kind::Text:
        case RawInput::Kind::Composing:
            flushMoves();
            dispatchText(in.text, in.kind == RawInput::Kind::Composing);
            break;
        }
    }
    flushMoves();
    // The counter goes down before purge, which does nothing while it is above zero. In a nested
    // dispatch it stays above zero, and the outermost one does the dropping.
    --dispatching_;
    purge();
}

void EventDispatcher::touchBegan(int64_t finger, Vec2 world)
{
    if (findActive(finger)) return; // a finger cannot go down twice
    Active entry{finger, RefPtr<Touch>::adopt(new Touch()), {}};
    // freeId looks at active_ only, so the id is chosen before the new entry joins it.
    entry.touch->setTouchInfo(freeId(), world, window_);
    Touch* touch = entry.touch.get();
    // The entry is added before any handler runs, so a handler that cancels all touches reaches
    // this one too.
    active_.push_back(std::move(entry));
    const int64_t key = finger;

    ScratchLease lease(*this);
    Scratch& s = *lease;
    ++dispatching_;
    s.touches.push_back(touch);
    // The event borrows the scratch's vector and gives it back at the end, so its storage is kept
    // for reuse.
    EventTouch event(EventTouch::Phase::Began, std::move(s.touches));
    std::vector<RefPtr<EventListener>> owners;
    bool swallowed = false;
    ordered(EventListener::Kind::TouchOneByOne, s);
    for (EventListener* l : s.ordered) {
        auto* one = static_cast<TouchListenerOneByOne*>(l);
        if (!hears(one) || !one->onTouchBegan) continue;
        event.setCurrentTarget(one->node_);
        RefPtr<EventListener> keep(one);
        // Returning true claims the touch, unless the listener was removed inside its own handler.
        // A listener that returns false hears nothing more of this touch.
        if (one->onTouchBegan(touch, &event) && one->registered_) {
            one->claimed_.push_back(touch);
            owners.push_back(keep);
            if (one->swallow_) swallowed = true;
        }
        // Swallowing and stopping both end the round here, and either one also keeps the touch
        // from the all-at-once listeners below.
        if (swallowed || event.isStopped()) break;
    }
    if (!swallowed && !event.isStopped()) {
        ordered(EventListener::Kind::TouchAllAtOnce, s);
        for (EventListener* l : s.ordered) {
            auto* all = static_cast<TouchListenerAllAtOnce*>(l);
            if (!hears(all)) continue;
            // Ownership does not depend on a begin handler or its result, so an all-at-once
            // listener with only a move or end handler still gets those events.
            owners.emplace_back(all);
            event.setCurrentTarget(all->node_);
            if (all->onTouchesBegan) all->onTouchesBegan(event.getTouches(), &event);
            if (event.isStopped()) break;
        }
    }
    // Looked up again because handlers may have ended the touch or moved the entries of active_.
    // If the touch is gone, the owners are simply released.
    if (Active* a = findActive(key)) a->owners = std::move(owners);
    s.touches = std::move(event.touches_);
    --dispatching_;
}

void EventDispatcher::touchesMoved(Scratch& s)
{
    if (s.moved.empty()) return;
    // Copies: handlers may end touches and reshape active_.
    s.items.clear();
    s.movedOwners.clear();
    for (Active* a : s.moved) {
        const size_t begin = s.movedOwners.size();
        s.movedOwners.insert(s.movedOwners.end(), a->owners.begin(), a->owners.end());
        s.items.push_back({a->touch, begin, s.movedOwners.size()});
    }
    s.moved.clear();
    // Sorting whole items leaves their owner ranges valid, since those are positions in
    // movedOwners, which is not reordered.
    std::sort(s.items.begin(), s.items.end(), [](const Scratch::Moved& a, const Scratch::Moved& b) {
        return a.touch->getId() < b.touch->getId();
    });
    s.touches.clear();
    for (auto& m : s.items) s.touches.push_back(m.touch.get());

    // Owners in the order they heard the begins: one-by-one listeners before
    // all-at-once ones, each in its priority. An owner keeps hearing a touch it
    // took even if its node was hidden since, so it sees the touch end.
    s.owners.clear();
    for (const EventListener::Kind kind :
         {EventListener::Kind::TouchOneByOne, EventListener::Kind::TouchAllAtOnce})
        for (auto& m : s.items)
            for (size_t i = m.ownersBegin; i < m.ownersEnd; ++i) {
                EventListener* o = s.movedOwners[i].get();
                if (o->kind_ == kind && std::find(s.owners.begin(), s.owners.end(), o) == s.owners.end())
                    s.owners.push_back(o);
            }

    ++dispatching_;
    EventTouch event(EventTouch::Phase::Moved, std::move(s.touches));
    for (EventListener* l : s.owners) {
        if (event.isStopped()) break;
        if (!l->registered_ || !l->enabled_) continue;
        event.setCurrentTarget(l->node_);
        if (l->kind_ == EventListener::Kind::TouchOneByOne) {
            auto* one = static_cast<TouchListenerOneByOne*>(l);
            for (auto& m : s.items) {
                // An earlier handler may have ended this touch or removed the listener; either
                // takes away the claim, and the move is skipped.
                if (!one->claims(m.touch.get())) continue;
                if (one->onTouchMoved) one->onTouchMoved(m.touch.get(), &event);
                if (event.isStopped() || !one->registered_) break;
            }
            continue;
        }
        auto* allAtOnce = static_cast<TouchListenerAllAtOnce*>(l);
        s.mine.clear();
        for (auto& m : s.items)
            for (size_t i = m.ownersBegin; i < m.ownersEnd; ++i)
                if (s.movedOwners[i].get() == l) s.mine.push_back(m.touch.get());
        if (s.mine.empty() || !allAtOnce->onTouchesMoved) continue;
        // Each all-at-once listener gets an event of its own with only the touches it owns: if
        // touches 0 and 1 moved and it took only 1, it sees just 1.
        EventTouch sub(EventTouch::Phase::Moved, std::move(s.mine));
        sub.setCurrentTarget(l->node_);
        allAtOnce->onTouchesMoved(sub.getTouches(), &sub);
        s.mine = std::move(sub.touches_);
        // The listener could stop only its own event, so the stop is carried over to the round by
        // leaving the loop.
        if (sub.isStopped()) break;
    }
    s.touches = std::move(event.touches_);
    --dispatching_;
    // Let go of the touches and owners now; the storage stays for the next frame.
    s.items.clear();
    s.movedOwners.clear();
    s.owners.clear();
    s.touches.clear();
    s.mine.clear();
}

void EventDispatcher::touchEnded(int64_t finger, Vec2 world, bool cancelled)
{
    Active* a = findActive(finger);
    if (!a) return; // an end without a begin is dropped
    // Holds the touch for the handlers, since the entry that owned it is erased two lines below.
    RefPtr<Touch> touch = a->touch;
    std::vector<RefPtr<EventListener>> owners = std::move(a->owners);
    // The entry goes before any handler runs, so a nested end or cancel of the same finger finds
    // nothing and the touch ends once. Its index is worked out from its address in the vector.
    active_.erase(active_.begin() + (a - active_.data()));
    // cancelAllTouches passes the touch's own location, so a cancel from there moves nothing.
    if (!(touch->getLocation() == world)) touch->moveTo(world);

    ScratchLease lease(*this);
    Scratch& s = *lease;
    ++dispatching_;
    s.touches.push_back(touch.get());
    EventTouch event(cancelled ? EventTouch::Phase::Cancelled : EventTouch::Phase::Ended,
                     std::move(s.touches));
    for (auto& o : owners) {
        if (o->kind_ != EventListener::Kind::TouchOneByOne) continue;
        auto* one = static_cast<TouchListenerOneByOne*>(o.get());
        auto it = std::find(one->claimed_.begin(), one->claimed_.end(), touch.get());
        if (it == one->claimed_.end()) continue;
        // The claim is dropped before the checks below, so a disabled listener or a stopped event
        // leaves no pointer to a finished touch behind. For the same reason the loop continues
        // instead of breaking when the event is stopped.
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
    s.touches = std::move(event.touches_);
    --dispatching_;
}

void EventDispatcher::cancelAllTouches()
{
    // Takes the last entry afresh each time because handlers may change active_. touchEnded erases
    // the entry before calling anyone, so each pass gets further even when a handler cancels
    // touches itself.
    while (!active_.empty()) {
        Active& a = active_.back();
        touchEnded(a.finger, a.touch->getLocation(), true);
    }
    // touchEnded leaves purging to its callers, so listeners removed by the cancel handlers are
    // dropped here.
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
    ScratchLease lease(*this);
    Scratch& s = *lease;
    ++dispatching_;
    EventKeyboard event(code, pressed, mods);
    ordered(EventListener::Kind::Keyboard, s);
    for (EventListener* l : s.ordered) {
        auto* k = static_cast<KeyListener*>(l);
        // Checked anew for each listener, as an earlier key handler may have hidden its node or
        // removed it.
        if (!hears(k)) continue;
        RefPtr<EventListener> keep(k);
        event.setCurrentTarget(k->node_);
        auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (fn) fn(code, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    // A key can be dispatched outside the queue, so this cleans up after itself; within
    // dispatchQueued it does nothing and the outer call purges.
    purge();
}

void EventDispatcher::dispatchText(const std::string& text, bool composing)
{
    ScratchLease lease(*this);
    Scratch& s = *lease;
    ++dispatching_;
    EventText event(text, composing);
    ordered(EventListener::Kind::Keyboard, s);
    for (EventListener* l : s.ordered) {
        auto* k = static_cast<KeyListener*>(l);
        // Text ranks the same listeners as keys do, and those without a text handler are passed
        // over and cannot stop it.
        if (!hears(k) || !k->onText) continue;
        RefPtr<EventListener> keep(k);
        event.setCurrentTarget(k->node_);
        k->onText(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purge();
}

} // namespace te
