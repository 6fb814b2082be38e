// tintabel-content-server --root DIR [--play DIR] [--bind ADDRESS] [--port N]
// Serves the content-server tree over HTTP, and the web build at "/play/". The first line on stdout is the
// port, so a script that asks for port 0 learns which one it got; requests
// are logged on stderr, one line each.
#include "ContentServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: tintabel-content-server --root DIR [--play DIR] [--bind ADDRESS] [--port N]\n");
    return 2;
}

bool IsLoopback(const std::string& address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "localhost";
}

} // namespace

int main(int argc, char** argv)
{
    content_server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: tintabel-content-server --root DIR [--play DIR] [--bind ADDRESS] [--port N]\n"
                        "  --play serves the web build's folder at /play/;\n"
                        "  --bind defaults to 127.0.0.1, --port to 8080; --port 0 picks a free port.\n");
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (a == "--root") {
            options.root = value;
        } else if (a == "--play") {
            options.playRoot = value;
        } else if (a == "--bind") {
            options.bind = value;
        } else if (a == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "tintabel-content-server: port '%s' is not a number from 0 to 65535\n",
                             value.c_str());
                return 2;
            }
            options.port = int(port);
        } else {
            return Usage();
        }
    }
    if (options.root.empty()) return Usage();
    options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };

    // Ctrl-C and kill stop the server cleanly: the signals are taken by a
    // thread of their own instead of interrupting the server's threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    content_server::ContentServer server;
    std::string error;
    if (!server.Bind(options, &error)) {
        std::fprintf(stderr, "tintabel-content-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    if (!IsLoopback(options.bind))
        std::fprintf(stderr, "tintabel-content-server: note: listening on %s, beyond this machine\n",
                     options.bind.c_str());
    std::fprintf(stderr, "tintabel-content-server: serving %s on %s:%d\n", options.root.c_str(),
                 options.bind.c_str(), server.port());

    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    });
    server.Run();
    // Run also ends when the listening socket fails; wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
