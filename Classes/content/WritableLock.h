// Keeps a second program (another game, the command-line tool) from writing
// the same player folder at the same time.
#pragma once

#include <string>

class WritableLock
{
public:
    WritableLock() = default;
    ~WritableLock();
    WritableLock(const WritableLock&) = delete;
    WritableLock& operator=(const WritableLock&) = delete;

    enum class Result { Locked, InUse, Failed };
    // Holds an exclusive lock on DIR/".lock" until destruction or release.
    Result acquire(const std::string& dir, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }
    // Trades locks with other: a restore hands back the lock of the folder it put in place.
    void swap(WritableLock& other) noexcept
    {
        const int fd = fd_;
        fd_ = other.fd_;
        other.fd_ = fd;
    }

private:
    int fd_ = -1;
};
