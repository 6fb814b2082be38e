#include "ShareCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string errnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole source, refusing anything that is not a regular file.
bool readSource(const std::string& path, std::vector<char>& out, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = errnoText("cannot read " + path), false;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return error = path + " is not a file", false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errnoText("cannot read " + path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (out.empty()) return error = path + " is empty", false;
    return true;
}

} // namespace

ShareResult CopyShareImage(const std::string& source, const std::string& picturesDir, std::time_t when)
{
    std::vector<char> bytes;
    std::string error;
    if (!readSource(source, bytes, error)) return {false, error};

    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(picturesDir) / "Tintabel";
    std::filesystem::create_directories(dir, ec);
    if (ec) return {false, "cannot create " + dir.string() + ": " + ec.message()};

    const std::string tmp = (dir / (".tintabel-share-" + std::to_string(::getpid()) + ".tmp")).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, errnoText("cannot write " + tmp)};
    bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written) {
        ::unlink(tmp.c_str());
        return {false, "cannot write " + tmp};
    }

    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "tintabel-%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    for (int n = 1; n < 1000; ++n) {
        std::string name = std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        std::string target = (dir / name).string();
        // A rename that refuses to replace: an earlier share of the same second keeps its name.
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
        error = errnoText("cannot name the copy " + target);
        ::unlink(tmp.c_str());
        return {false, error};
    }
    ::unlink(tmp.c_str());
    return {false, "too many shares in one second in " + dir.string()};
}
