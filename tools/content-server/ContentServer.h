// A small static HTTP server over one folder: GET and HEAD of the regular
// files under it (one byte range at most), 404 for everything else, one log
// line per request. The web build, when given, is served at "/play/" with
// precompressed copies and cache lifetimes (WebFiles.h). Slow and silent clients are cut off after a few
// seconds, and a worker pool much larger than a handful of them keeps serving the rest.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace content_server {

struct ServerOptions
{
    std::string root;
    // The web build's folder, served at "/play/" beside the root; empty: none.
    std::string playRoot;
    std::string bind = "127.0.0.1"; // loopback unless asked otherwise
    int port = 8080;                // 0 picks a free port
    // Receives one line per request; null logs nothing.
    std::function<void(const std::string&)> log;
    // A request's line and headers must arrive within this from its first byte.
    std::chrono::milliseconds requestTimeout{5000};
    // A connection with no request in progress is closed after this.
    std::chrono::milliseconds idleTimeout{5000};
};

class ContentServer
{
public:
    ContentServer();
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Checks the root and binds the socket. False with the reason in *error.
    bool Bind(const ServerOptions& options, std::string* error);
    // The port bound (the chosen one for port 0); 0 before Bind.
    int port() const;
    // Serves until Stop; returns at once if Bind did not succeed.
    void Run();
    // From any thread.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace content_server
