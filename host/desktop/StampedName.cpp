#include "StampedName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

ShareResult PlaceUnderStampedName(const std::string& tmp, const std::string& dir, const std::string& prefix,
                                  const std::string& extension, std::time_t when)
{
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%s-%04d%02d%02d-%02d%02d%02d", prefix.c_str(), tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    for (int n = 1; n < 1000; ++n) {
        std::string name = std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        std::string target = (std::filesystem::path(dir) / name).string();
        // A rename that refuses to replace: an earlier file of the same second keeps its name.
        if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return {true, target};
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // File systems without the no-replace rename: a hard link fails the same way on a taken name.
            if (::link(tmp.c_str(), target.c_str()) == 0) {
                ::unlink(tmp.c_str());
                return {true, target};
            }
            if (errno == EEXIST) continue;
        }
        const std::string error = "cannot name " + target + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return {false, error};
    }
    ::unlink(tmp.c_str());
    return {false, "too many files in one second in " + dir};
}
