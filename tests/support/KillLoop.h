// The crash tests' loop: a child process does the same work over and over and
// is killed with SIGKILL at a random moment; after each kill the parent checks
// what the kill left. The moments come from a fixed seed, so a run that fails
// can be repeated.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct KillLoopDef
{
    // Kills go on until this much time has passed or maxKills were made, but
    // never fewer than minKills: a loaded machine makes rounds slower, not fewer.
    std::chrono::milliseconds budget{4000};
    int minKills = 5;
    int maxKills = 30;
    // Each kill falls up to this long after the child's first round is done.
    std::chrono::microseconds maxDelay{30000};
    uint32_t seed = 20240611;
};

struct KillLoopResult
{
    int kills = 0;
    // Empty unless a child failed to start its work or stopped by itself.
    std::string error;
};

// WORK runs in the child and never returns: it calls READY once its first
// round is done, then repeats its rounds. AFTER_KILL runs in the parent after
// the child of kill number K (from 1) is gone; false stops the loop.
KillLoopResult KillAtRandom(const KillLoopDef& def,
                            const std::function<void(const std::function<void()>& ready)>& work,
                            const std::function<bool(int k)>& afterKill);

} // namespace testsupport
