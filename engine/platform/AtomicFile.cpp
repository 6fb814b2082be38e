// POSIX calls rather than streams: fsync is what makes the bytes durable
// before the rename makes them the file.
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace te {

namespace {

// Writes everything or answers false; a call that makes no progress (a full
// disk answers 0 or ENOSPC) ends the attempt instead of looping for ever.
bool writeAll(int fd, const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncDirectoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::mutex gateMutex;
WriteGate gate;

bool gateLetsThrough(const std::string& path)
{
    WriteGate copy;
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        copy = gate;
    }
    return !copy || copy(path);
}

} // namespace

void setWriteGate(WriteGate g)
{
    std::lock_guard<std::mutex> lock(gateMutex);
    gate = std::move(g);
}

bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size, Durability durability)
{
    const bool durable = durability == Durability::Durable;
    if (path.empty() || (size > 0 && !data)) return false;
    const std::string temp = path + ".temp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = gateLetsThrough(path) && writeAll(fd, data, size);
    if (ok && durable && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // rename replaces the target in one step, so there is never a moment
    // without a whole file; the target is never deleted first.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (durable) syncDirectoryOf(path);
    return true;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, Durability durability)
{
    return writeFileAtomically(path, bytes.data(), bytes.size(), durability);
}

} // namespace te
