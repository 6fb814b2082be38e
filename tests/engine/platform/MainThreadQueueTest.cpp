#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, PostsFromManyThreadsRunOnceInOrderPerThread)
{
    auto& q = te::MainThreadQueue::instance();
    q.clear();
    constexpr int kThreads = 8, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                q.post([&, t, i] {
                    offMain = offMain || std::this_thread::get_id() != mainId;
                    seen[t].push_back(i);
                });
        });
    size_t ran = 0;
    // Drain while the producers are still posting.
    while (ran < size_t(kThreads * kEach)) ran += q.drain();
    for (auto& th : threads) th.join();
    EXPECT_EQ(ran, size_t(kThreads * kEach));
    EXPECT_FALSE(offMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueue, RepostWaitsForNextDrainAndClearDrops)
{
    auto& q = te::MainThreadQueue::instance();
    q.clear();
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        q.post(again);
    };
    q.post(again);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(q.pending(), 1u);
    q.clear();
    EXPECT_EQ(q.drain(), 0u);
    EXPECT_EQ(runs, 2);
    q.post(nullptr); // an empty function is refused rather than crashing a later drain
    EXPECT_EQ(q.pending(), 0u);
}

} // namespace
