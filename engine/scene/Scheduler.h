// Per-frame work: node updates and timed callbacks, run once per frame by the
// director with that frame's dt. Everything is keyed by its owner so a node
// leaving the scene pauses its work and its destruction removes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace te {

class Node;

class Scheduler
{
public:
    using Callback = std::function<void(float dt)>;

    // The owner's update(dt) every frame, lower priority first (0 by default),
    // then in order of scheduling.
    void scheduleUpdate(Node* owner, int priority = 0);
    bool isUpdateScheduled(const Node* owner) const;

    // fn every `interval` seconds (0 = every frame), `repeat` extra times after
    // the first (-1 = forever), first call after `delay`. A second schedule with
    // the same owner and key replaces the first.
    void schedule(Callback fn, void* owner, float interval, int repeat, float delay, const std::string& key);
    void scheduleOnce(Callback fn, void* owner, float delay, const std::string& key);
    void unschedule(const std::string& key, void* owner);
    bool isScheduled(const std::string& key, const void* owner) const;
    // Removes everything of the owner (updates and callbacks).
    void unscheduleAllFor(void* owner);
    void unscheduleAll();

    // Paused owners keep their entries but do not run.
    void pauseTarget(void* owner);
    void resumeTarget(void* owner);

    // Runs one frame. Safe against entries added or removed while it runs:
    // new entries start next frame, removed ones stop at once.
    void update(float dt);

    size_t updateCount() const { return index_.size(); }

private:
    struct UpdateEntry
    {
        Node* node;
        int priority;
        uint64_t order;
        bool removed;
    };
    struct TimerEntry
    {
        Callback fn;
        void* owner;
        std::string key;
        float interval, delay, elapsed;
        int repeat;
        bool first, removed;
    };
    void compact();
    std::vector<UpdateEntry> updates_;
    std::unordered_map<const void*, size_t> index_; // owner → slot in updates_
    std::vector<TimerEntry> timers_;
    std::unordered_set<const void*> paused_;
    bool running_ = false, needsSort_ = false, needsCompact_ = false;
    uint64_t nextOrder_ = 0;
};

} // namespace te
