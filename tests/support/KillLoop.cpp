#include "support/KillLoop.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

KillLoopResult KillAtRandom(const KillLoopDef& def,
                            const std::function<void(const std::function<void()>& ready)>& work,
                            const std::function<bool(int k)>& afterKill)
{
    KillLoopResult result;
    std::mt19937 random(def.seed);
    const auto deadline = std::chrono::steady_clock::now() + def.budget;
    while (result.kills < def.maxKills &&
           (result.kills < def.minKills || std::chrono::steady_clock::now() < deadline)) {
        // The child says when its first round is done; the kill falls somewhere in the rounds after it.
        int ready[2];
        if (::pipe(ready) != 0) {
            result.error = "no pipe";
            return result;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            result.error = "no fork";
            return result;
        }
        if (child == 0) {
            ::close(ready[0]);
            const int out = ready[1];
            work([out] {
                if (::write(out, "r", 1) != 1) ::_exit(1);
            });
            ::_exit(3);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int64_t>(0, def.maxDelay.count())(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!started || !WIFSIGNALED(status)) {
            result.error = "the child stopped by itself with status " + std::to_string(WEXITSTATUS(status));
            return result;
        }
        ++result.kills;
        if (!afterKill(result.kills)) break;
    }
    return result;
}

} // namespace testsupport
