// A queue of functions to run on the main thread, fed from any thread.
//
// Worker threads (HTTP transfers, host callbacks) post here; the director
// drains the queue once per frame on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace te {

class MainThreadQueue
{
public:
    static MainThreadQueue& instance();

    // Safe from any thread. The function runs at the next drain.
    void post(std::function<void()> fn);
    // Runs the functions posted before the call, in posting order. Functions
    // posted while draining wait for the next drain, so one frame always ends.
    // Returns how many ran.
    size_t drain();
    // Drops everything pending without running it (application end).
    void clear();
    size_t pending() const;

private:
    MainThreadQueue() = default;
    std::vector<std::function<void()>> queue_;
    mutable std::mutex mutex_;
};

// Shorthand for MainThreadQueue::instance().post(fn).
void performInMainThread(std::function<void()> fn);

} // namespace te
