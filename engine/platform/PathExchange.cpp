// Linux swaps two names in one step.
#include "engine/platform/PathExchange.h"

#include <cstdio>
#include <fcntl.h>

namespace te {

bool exchangePaths(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

} // namespace te
