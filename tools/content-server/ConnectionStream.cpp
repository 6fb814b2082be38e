#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace content_server {
namespace {

// How often a waiting connection looks whether the server stops.
constexpr std::chrono::milliseconds kStopCheck{100};

void AddressOf(const sockaddr_storage& addr, socklen_t len, std::string& ip, int& port)
{
    char host[NI_MAXHOST] = "";
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST) == 0)
        ip = host;
    if (addr.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in*>(&addr)->sin_port);
    else if (addr.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6*>(&addr)->sin6_port);
}

} // namespace

ConnectionStream::ConnectionStream(int fd, std::chrono::milliseconds ioTimeout,
                                   std::function<bool()> stopping)
    : fd_(fd), ioTimeout_(ioTimeout), stopping_(std::move(stopping))
{
}

bool ConnectionStream::WaitUntil(short events, Clock::time_point until) const
{
    for (;;) {
        if (stopping_()) return false;
        const auto now = Clock::now();
        if (now >= until) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        const int slice = int(std::min(left, kStopCheck).count()) + 1;
        pollfd p{fd_, events, 0};
        const int n = poll(&p, 1, slice);
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n < 0 && errno != EINTR) return false;
    }
}

ConnectionStream::Clock::time_point ConnectionStream::ReadLimit() const
{
    return std::min(readDeadline_, Clock::now() + ioTimeout_);
}

bool ConnectionStream::WaitForRequest(std::chrono::milliseconds idle)
{
    if (bufferStart_ < bufferEnd_) return true; // the next request came with the last one
    return WaitUntil(POLLIN, Clock::now() + idle);
}

bool ConnectionStream::is_readable() const
{
    return bufferStart_ < bufferEnd_ || WaitUntil(POLLIN, ReadLimit());
}

bool ConnectionStream::is_writable() const
{
    return WaitUntil(POLLOUT, Clock::now() + ioTimeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (bufferStart_ == bufferEnd_) {
        if (!WaitUntil(POLLIN, ReadLimit())) return -1;
        ssize_t n;
        do n = recv(fd_, buffer_, sizeof buffer_, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return n;
        bufferStart_ = 0;
        bufferEnd_ = size_t(n);
    }
    const size_t n = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_ + bufferStart_, n);
    bufferStart_ += n;
    return ssize_t(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (!is_writable()) return -1;
    ssize_t n;
    do n = send(fd_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, len, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, len, ip, port);
}

} // namespace content_server
