#include "ShareCopy.h"
#include "StampedName.h"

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

ShareResult CopyUnderStampedName(const std::string& source, const std::string& folder,
                                 const std::string& prefix, const std::string& extension, std::time_t when)
{
    std::vector<char> bytes;
    std::string error;
    if (!readSource(source, bytes, error)) return {false, error};

    std::error_code ec;
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir, ec);
    if (ec) return {false, "cannot create " + dir.string() + ": " + ec.message()};

    const std::string tmp = (dir / (".tintabel-copy-" + std::to_string(::getpid()) + ".tmp")).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, errnoText("cannot write " + tmp)};
    bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written) {
        ::unlink(tmp.c_str());
        return {false, "cannot write " + tmp};
    }
    return PlaceUnderStampedName(tmp, dir.string(), prefix, extension, when);
}

ShareResult CopyShareImage(const std::string& source, const std::string& picturesDir, std::time_t when)
{
    // A GIF (a time-lapse) keeps its kind; everything else the share screen makes is a PNG.
    const std::string ext = std::filesystem::path(source).extension() == ".gif" ? ".gif" : ".png";
    return CopyUnderStampedName(source, (std::filesystem::path(picturesDir) / "Tintabel").string(),
                                "tintabel", ext, when);
}
