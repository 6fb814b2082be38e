// Raw HTTP/1.1 clients for measuring a server on loopback: a kept-alive
// client that fetches files one after another, and slow clients that dribble
// a request a byte at a time and never finish it.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace server_bench {

// One connection reused for request after request; reconnects when the
// server closes it (as both servers do after many requests).
class KeepAliveClient
{
public:
    explicit KeepAliveClient(int port) : port_(port) {}
    ~KeepAliveClient();
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // GETs target and reads the whole answer; its status, or 0 when it failed.
    int Get(const std::string& target);

private:
    bool Exchange(const std::string& request, int& status);

    int port_;
    int fd_ = -1;
    std::string pending_; // bytes read past the last answer
};

// count connections, each sending one byte of a request every interval,
// reconnecting when the server cuts them off, until destroyed.
class SlowClients
{
public:
    SlowClients(int port, int count, std::chrono::milliseconds interval);
    ~SlowClients();

private:
    void Dribble(int port, std::chrono::milliseconds interval);

    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

} // namespace server_bench
