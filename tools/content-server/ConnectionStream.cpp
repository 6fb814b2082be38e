#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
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

void ConnectionStream::StartRequest(Clock::time_point deadline)
{
    readDeadline_ = deadline;
    place_ = Place::RequestLine;
    pending_ = {};
}

bool ConnectionStream::is_readable() const
{
    return !pending_.empty() || bufferStart_ < bufferEnd_ || WaitUntil(POLLIN, ReadLimit());
}

bool ConnectionStream::is_writable() const
{
    return WaitUntil(POLLOUT, Clock::now() + ioTimeout_);
}

ssize_t ConnectionStream::Receive()
{
    if (bufferStart_ > 0) {
        std::memmove(buffer_, buffer_ + bufferStart_, bufferEnd_ - bufferStart_);
        bufferEnd_ -= bufferStart_;
        bufferStart_ = 0;
    }
    if (bufferEnd_ == sizeof buffer_ || !WaitUntil(POLLIN, ReadLimit())) return -1;
    ssize_t n;
    do n = recv(fd_, buffer_ + bufferEnd_, sizeof buffer_ - bufferEnd_, 0);
    while (n < 0 && errno == EINTR);
    if (n > 0) bufferEnd_ += size_t(n);
    return n;
}

namespace {

bool StartsWithName(const char* bytes, size_t size, std::string_view name)
{
    if (size <= name.size() || bytes[name.size()] != ':') return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(bytes[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

ssize_t ConnectionStream::FilterHeaderLine()
{
    constexpr std::string_view kRange = "Range";
    // Enough of the line to know its name: the longer name and its colon.
    const size_t judged = std::max(kRange.size(), kRangeHeaderAsRead.size()) + 1;
    for (;;) {
        while (bufferEnd_ - bufferStart_ < judged &&
               !std::memchr(buffer_ + bufferStart_, '\n', bufferEnd_ - bufferStart_)) {
            const ssize_t n = Receive();
            if (n <= 0) return n;
        }
        const char* line = buffer_ + bufferStart_;
        const size_t buffered = bufferEnd_ - bufferStart_;
        if (buffered >= 2 && line[0] == '\r' && line[1] == '\n') {
            place_ = Place::Body; // the blank line after the headers passes as it is
            return 1;
        }
        if (StartsWithName(line, buffered, kRange)) {
            bufferStart_ += kRange.size();
            pending_ = kRangeHeaderAsRead;
            place_ = Place::InLine;
            return 1;
        }
        if (!StartsWithName(line, buffered, kRangeHeaderAsRead)) {
            place_ = Place::InLine;
            return 1;
        }
        // The client's own line under the name kept for its Range: skipped whole.
        for (;;) {
            const char* end = static_cast<const char*>(
                std::memchr(buffer_ + bufferStart_, '\n', bufferEnd_ - bufferStart_));
            if (end) {
                bufferStart_ = size_t(end - buffer_) + 1;
                break;
            }
            bufferStart_ = bufferEnd_;
            const ssize_t n = Receive();
            if (n <= 0) return n;
        }
    }
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (size == 0) return 0;
    if (place_ == Place::LineStart && pending_.empty()) {
        const ssize_t ok = FilterHeaderLine();
        if (ok <= 0) return ok;
    }
    if (!pending_.empty()) {
        const size_t n = std::min(size, pending_.size());
        std::memcpy(ptr, pending_.data(), n);
        pending_.remove_prefix(n);
        return ssize_t(n);
    }
    if (bufferStart_ == bufferEnd_) {
        const ssize_t got = Receive();
        if (got <= 0) return got;
    }
    size_t n = std::min(size, bufferEnd_ - bufferStart_);
    if (place_ != Place::Body) {
        // Up to the end of the line at most, so the next line's name is seen
        // before any of it goes out.
        const char* end = static_cast<const char*>(std::memchr(buffer_ + bufferStart_, '\n', n));
        if (end) {
            n = size_t(end - (buffer_ + bufferStart_)) + 1;
            place_ = Place::LineStart;
        }
    }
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
