#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace te {

void Scheduler::scheduleUpdate(Node* owner, int priority)
{
    auto it = index_.find(owner);
    if (it != index_.end()) {
        UpdateEntry& e = updates_[it->second];
        if (e.priority != priority) {
            e.priority = priority;
            needsSort_ = true;
        }
        return;
    }
    // Appended entries are past the loop's end while it runs, so they start next frame.
    updates_.push_back({owner, priority, nextOrder_++, false});
    index_[owner] = updates_.size() - 1;
    if (updates_.size() > 1) {
        const UpdateEntry& prev = updates_[updates_.size() - 2];
        if (prev.priority > priority) needsSort_ = true;
    }
}

bool Scheduler::isUpdateScheduled(const Node* owner) const
{
    return index_.count(owner) != 0;
}

void Scheduler::schedule(Callback fn, void* owner, float interval, int repeat, float delay,
                         const std::string& key)
{
    unschedule(key, owner);
    timers_.push_back(
        {std::move(fn), owner, key, std::max(0.f, interval), std::max(0.f, delay), 0.f, repeat, true, false});
}

void Scheduler::scheduleOnce(Callback fn, void* owner, float delay, const std::string& key)
{
    schedule(std::move(fn), owner, 0.f, 0, delay, key);
}

void Scheduler::unschedule(const std::string& key, void* owner)
{
    for (auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key) {
            t.removed = true;
            needsCompact_ = true;
        }
    if (!running_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* owner) const
{
    for (const auto& t : timers_)
        if (!t.removed && t.owner == owner && t.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllFor(void* owner)
{
    auto it = index_.find(owner);
    if (it != index_.end()) {
        updates_[it->second].removed = true;
        index_.erase(it);
        needsCompact_ = true;
    }
    for (auto& t : timers_)
        if (!t.removed && t.owner == owner) {
            t.removed = true;
            needsCompact_ = true;
        }
    paused_.erase(owner);
    if (!running_) compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& e : updates_) e.removed = true;
    for (auto& t : timers_) t.removed = true;
    index_.clear();
    paused_.clear();
    needsCompact_ = true;
    if (!running_) compact();
}

void Scheduler::pauseTarget(void* owner)
{
    paused_.insert(owner);
}

void Scheduler::resumeTarget(void* owner)
{
    paused_.erase(owner);
}

void Scheduler::compact()
{
    if (needsCompact_) {
        updates_.erase(
            std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
            updates_.end());
        timers_.erase(
            std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& t) { return t.removed; }),
            timers_.end());
        needsCompact_ = false;
        needsSort_ = true; // rebuilds the index below
    }
    if (needsSort_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        for (size_t i = 0; i < updates_.size(); ++i) index_[updates_[i].node] = i;
        needsSort_ = false;
    }
}

void Scheduler::update(float dt)
{
    compact();
    running_ = true;
    // Index loops: entries appended while running (new schedules) sit past
    // `count` and start next frame; vectors may reallocate, so no references
    // are held across a call.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (updates_[i].removed) continue;
        Node* node = updates_[i].node;
        if (!paused_.empty() && paused_.count(node)) continue;
        // The node may remove itself from the scene in its update.
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed) continue;
        if (!paused_.empty() && paused_.count(timers_[i].owner)) continue;
        TimerEntry& t = timers_[i];
        t.elapsed += dt;
        float due = t.first ? t.delay : t.interval;
        if (t.interval == 0.f && !t.first) due = 0.f;
        if (t.elapsed + 1e-6f < due) continue;
        float fired = t.elapsed;
        t.elapsed = 0.f;
        t.first = false;
        bool last = t.repeat == 0;
        if (t.repeat > 0) --t.repeat;
        if (last) {
            t.removed = true;
            needsCompact_ = true;
        }
        Callback fn = t.fn; // the callback may unschedule itself
        fn(fired);
    }
    running_ = false;
    compact();
}

} // namespace te
