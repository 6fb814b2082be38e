#include "BenchClients.h"

#include "support/Loopback.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace server_bench {

KeepAliveClient::~KeepAliveClient()
{
    if (fd_ >= 0) close(fd_);
}

int KeepAliveClient::Get(const std::string& target)
{
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    int status = 0;
    if (Exchange(request, status)) return status;
    // The server closed the kept-alive connection: once more on a new one.
    return Exchange(request, status) ? status : 0;
}

bool KeepAliveClient::Exchange(const std::string& request, int& status)
{
    if (fd_ < 0) {
        fd_ = testsupport::ConnectLoopback(port_);
        pending_.clear();
        if (fd_ < 0) return false;
    }
    auto fail = [&] {
        close(fd_);
        fd_ = -1;
        return false;
    };
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return fail();
    char buf[16384];
    size_t headerEnd;
    while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return fail();
        pending_.append(buf, size_t(n));
    }
    status = 0;
    std::sscanf(pending_.c_str(), "HTTP/1.%*d %d", &status);
    size_t length = 0;
    for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
        const size_t at = pending_.find(name);
        if (at != std::string::npos && at < headerEnd) length = size_t(std::atol(pending_.c_str() + at + 18));
    }
    const size_t total = headerEnd + 4 + length;
    while (pending_.size() < total) {
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return fail();
        pending_.append(buf, size_t(n));
    }
    const std::string head = pending_.substr(0, headerEnd);
    const bool closing = head.find("\r\nConnection: close") != std::string::npos ||
                         head.find("\r\nconnection: close") != std::string::npos;
    pending_.erase(0, total);
    if (closing) {
        close(fd_);
        fd_ = -1;
    }
    return status != 0;
}

SlowClients::SlowClients(int port, int count, std::chrono::milliseconds interval)
{
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this, port, interval] { Dribble(port, interval); });
}

SlowClients::~SlowClients()
{
    stop_ = true;
    for (auto& t : threads_) t.join();
}

void SlowClients::Dribble(int port, std::chrono::milliseconds interval)
{
    const std::string request =
        "GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(1000, 'x') + "\r\n\r\n";
    while (!stop_) {
        const int fd = testsupport::ConnectLoopback(port);
        if (fd < 0) return;
        bool open = true;
        for (size_t i = 0; open && !stop_ && i + 1 < request.size(); ++i) {
            open = send(fd, &request[i], 1, MSG_NOSIGNAL) == 1;
            const auto next = std::chrono::steady_clock::now() + interval;
            while (open && !stop_ && std::chrono::steady_clock::now() < next) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 20) > 0) open = false; // answered or closed: start again
            }
        }
        close(fd);
    }
}

} // namespace server_bench
