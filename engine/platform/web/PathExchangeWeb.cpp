// The page's file system has no one-step swap, and nothing else runs on its
// one thread between these renames, so three of them do the same.
#include "engine/platform/PathExchange.h"

#include <cerrno>
#include <cstdio>

namespace te {

bool exchangePaths(const std::string& a, const std::string& b)
{
    const std::string aside = b + ".exchange";
    if (std::rename(b.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(a.c_str(), b.c_str()) != 0) {
        const int saved = errno;
        std::rename(aside.c_str(), b.c_str());
        errno = saved;
        return false;
    }
    if (std::rename(aside.c_str(), a.c_str()) != 0) return false;
    return true;
}

} // namespace te
