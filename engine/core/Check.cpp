#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace te {

void checkFailed(const char* file, int line, const char* condition, const char* message)
{
    // stdio rather than the engine log: the log may be what is broken, and
    // the line must be out before abort() ends the process.
    if (message)
        std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, condition, message);
    else
        std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace te
