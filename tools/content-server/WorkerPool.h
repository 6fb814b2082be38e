// The server's workers: one thread per open connection, started as
// connections arrive and kept for the next ones, up to a limit; past it a
// connection waits for a worker to come free.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace content_server {

class WorkerPool : public httplib::TaskQueue
{
public:
    explicit WorkerPool(size_t maxWorkers) : max_(maxWorkers) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();

    const size_t max_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

} // namespace content_server
