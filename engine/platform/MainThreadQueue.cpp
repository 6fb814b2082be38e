#include "engine/platform/MainThreadQueue.h"

#include <utility>

namespace te {

MainThreadQueue& MainThreadQueue::instance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn)
{
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain()
{
    std::vector<std::function<void()>> batch;
    {
        // The lock is not held while running, so a function may post again.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

void MainThreadQueue::clear()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

size_t MainThreadQueue::pending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void performInMainThread(std::function<void()> fn)
{
    MainThreadQueue::instance().post(std::move(fn));
}

} // namespace te
