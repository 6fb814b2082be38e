#include "content/WritableLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

WritableLock::~WritableLock()
{
    release();
}

WritableLock::Result WritableLock::acquire(const std::string& dir, std::string& error)
{
    release();
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    path += ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // flock goes with the open file, so the kernel drops it when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = dir + " is in use by another Tintabel";
            return Result::InUse;
        }
        error = "cannot lock " + path + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

void WritableLock::release()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
