// Runtime checks, reference counting and the autorelease pool, the scheduler,
// and the main-thread queue the director drains each frame.
#include "SceneTestSupport.h"

#include "engine/core/Check.h"
#include "engine/core/Ref.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scheduler.h"

#include <atomic>
#include <thread>

using namespace te;

namespace {

struct Counted : Ref
{
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// A failed check must end the run loudly enough for a test or fuzzer to see
// where, and a passing one must not evaluate its condition twice.
TEST(Checks, AFailedCheckNamesFileLineAndConditionAndAborts)
{
#if TE_CHECKS
    int evaluated = 0;
    TE_CHECK(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
    const int cells = 3;
    EXPECT_DEATH(TE_CHECK(cells == 4), "CoreTest\\.cpp:[0-9]+: check failed: cells == 4");
    EXPECT_DEATH(TE_CHECK_MSG(cells < 0, "count went negative"),
                 "check failed: cells < 0 \\(count went negative\\)");
#else
    GTEST_SKIP() << "built with TINTABEL_CHECKS=OFF";
#endif
}

TEST(RefCounting, PoolReleasesWhatNobodyRetainedAtTheFrameEnd)
{
    test::SceneRig rig;
    auto* kept = new Counted();
    kept->autorelease();
    auto* dropped = new Counted();
    dropped->autorelease();
    RefPtr<Counted> holder(kept);
    EXPECT_EQ(Counted::alive, 2);
    rig.step();
    EXPECT_EQ(Counted::alive, 1);
    holder.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Scheduling, UpdatesRunWhileInTheSceneAndTimersFireOnTime)
{
    test::SceneRig rig;
    struct Ticker : Node
    {
        int ticks = 0;
        float total = 0;
        void update(float dt) override
        {
            ++ticks;
            total += dt;
        }
    };
    RefPtr<Ticker> t(new Ticker());
    t->release(); // the RefPtr holds the only reference
    t->scheduleUpdate();
    rig.step(3);
    EXPECT_EQ(t->ticks, 0); // not in a running scene yet
    rig.scene()->addChild(t.get());
    rig.step(3);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_NEAR(t->total, 0.05f, 1e-5);
    int fired = 0, once = 0;
    t->schedule([&](float) { ++fired; }, 0.05f, "every3");
    t->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    rig.step(12); // 0.2 s
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(t->isScheduled("once"));
    t->unschedule("every3");
    rig.step(6);
    EXPECT_EQ(fired, 4);
    // A node that removes itself during its update is not freed under it.
    struct Leaver : Node
    {
        void update(float) override { removeFromParent(); }
    };
    Leaver* l = new Leaver();
    l->autorelease();
    rig.scene()->addChild(l);
    l->scheduleUpdate();
    rig.step(2);
    EXPECT_EQ(Director::instance().getScheduler()->isUpdateScheduled(l), false);
}

TEST(MainThreadQueueDrain, FunctionsPostedFromOtherThreadsRunInTheNextFrameInOrder)
{
    test::SceneRig rig;
    std::vector<int> seen;
    std::atomic<int> posted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i) {
                int v = t * 1000 + i;
                performInMainThread([&seen, v] { seen.push_back(v); });
                ++posted;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(seen.empty());
    rig.step();
    ASSERT_EQ(seen.size(), 1000u);
    // Each thread's functions keep their order.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[size_t(v / 1000)]);
        last[size_t(v / 1000)] = v % 1000;
    }
    // A function posting another: the second waits for the following frame.
    int second = 0;
    performInMainThread([&] { performInMainThread([&] { ++second; }); });
    rig.step();
    EXPECT_EQ(second, 0);
    rig.step();
    EXPECT_EQ(second, 1);
}

} // namespace
