// One client connection as cpp-httplib reads and writes it, with the limits
// that keep a slow or silent client from holding a worker: every wait is
// bounded, the reading of a request has a deadline of its own, and every wait
// ends soon after the server stops.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string_view>

namespace content_server {

// The name a request's Range header reaches the handlers under. The library
// answers 416 to any Range it cannot parse before a handler is asked, where
// the standard says to ignore it; renamed, the handler alone judges it. A
// header the client itself sent under this name is dropped.
constexpr std::string_view kRangeHeaderAsRead = "Tintabel-Range";

class ConnectionStream : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    // ioTimeout bounds each wait for the socket; stopping() true ends all waits.
    ConnectionStream(int fd, std::chrono::milliseconds ioTimeout, std::function<bool()> stopping);

    // Waits up to idle for the first byte of the next request. False when none
    // came, the client left or the server stops.
    bool WaitForRequest(std::chrono::milliseconds idle);
    // The next bytes read open a request, whose line and headers must have
    // arrived by deadline; reads after it fail.
    void StartRequest(Clock::time_point deadline);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return fd_; }

private:
    // True when the socket is ready for events before until.
    bool WaitUntil(short events, Clock::time_point until) const;
    Clock::time_point ReadLimit() const;
    // Receives more bytes behind those buffered; <= 0 as recv when none came.
    ssize_t Receive();
    // With a header line next: renames or drops it as kRangeHeaderAsRead says.
    // 1, or what a failed read returns when the connection failed first.
    ssize_t FilterHeaderLine();

    int fd_;
    std::chrono::milliseconds ioTimeout_;
    std::function<bool()> stopping_;
    Clock::time_point readDeadline_ = Clock::time_point::max();
    // The line reader asks for one byte at a time; one recv fills this.
    char buffer_[4096];
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
    // Where the reader stands in the request being read.
    enum class Place { RequestLine, LineStart, InLine, Body };
    Place place_ = Place::RequestLine;
    // Bytes handed out before the buffered ones: a renamed header's name.
    std::string_view pending_;
};

} // namespace content_server
