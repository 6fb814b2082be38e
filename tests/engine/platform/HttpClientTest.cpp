// Sections: a loopback server · responses and threads · agent, schemes and limits ·
// time-outs · four side by side, and a client destroyed in flight.
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "support/Loopback.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A real server on loopback with the handful of behaviours the client must survive.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        // No Content-Length: the limit has to be enforced while receiving.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::string block(1024, 'y');
                for (int i = 0; i < 16; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        server.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Headers come at once, then the body never does.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) sink.write("a", 1);
                waitForRelease(5s);
                return false;
            });
        });
        // A byte every 20 ms: never stalls, never ends.
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (released) return false;
                std::this_thread::sleep_for(20ms);
                return sink.write("b", 1);
            });
        });
        // Holds each request until four are in at once (or a second passes),
        // so the test sees the client's real parallelism.
        server.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
            int now = ++concurrent;
            int seen = maxConcurrent.load();
            while (now > seen && !maxConcurrent.compare_exchange_weak(seen, now)) {
            }
            auto until = std::chrono::steady_clock::now() + 1s;
            while (concurrent.load() < 4 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            std::this_thread::sleep_for(50ms);
            --concurrent;
            res.set_content("ok", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer()
    {
        release();
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m);
        released = true;
        cv.notify_all();
    }
    void waitForRelease(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, limit, [this] { return released.load(); });
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::atomic<int> concurrent{0}, maxConcurrent{0};
    std::atomic<bool> released{false};
    std::mutex m;
    std::condition_variable cv;
};

const std::thread::id mainThread = std::this_thread::get_id();

// Pumps the main-thread queue the way the director does until the responses arrive.
std::vector<te::HttpResponse> fetchAll(te::HttpClient& client, std::vector<te::HttpRequest> requests)
{
    std::vector<te::HttpResponse> got;
    size_t want = requests.size();
    for (auto& r : requests) {
        r.onComplete = [&got](const te::HttpResponse& resp) {
            // Completions run where the queue is drained: the test's own (main) thread.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got.push_back(resp);
        };
        client.send(std::move(r));
    }
    auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (got.size() < want && std::chrono::steady_clock::now() < giveUp) {
        te::MainThreadQueue::instance().drain();
        std::this_thread::sleep_for(2ms);
    }
    return got;
}

te::HttpResponse fetch(te::HttpClient& client, te::HttpRequest request)
{
    auto got = fetchAll(client, {std::move(request)});
    return got.empty() ? te::HttpResponse{} : got.front();
}

te::HttpRequest get(const std::string& url, const std::string& tag = "")
{
    te::HttpRequest r;
    r.url = url;
    r.tag = tag;
    return r;
}

TEST(HttpClient, ResponsesCarryCodeBodyAndTag)
{
    LoopbackServer server;
    te::HttpClient client;
    struct Case
    {
        const char* path;
        long code;
        bool succeeded;
        std::string body;
    };
    const Case cases[] = {
        {"/hello", 200, true, "hello"},
        {"/missing", 404, false, "no such file"},
        {"/redirect", 302, false, ""}, // redirects are not followed
    };
    for (const Case& c : cases) {
        te::HttpResponse r = fetch(client, get(server.url(c.path), std::string("tag") + c.path));
        EXPECT_EQ(r.code, c.code) << c.path;
        EXPECT_EQ(r.succeeded, c.succeeded) << c.path;
        EXPECT_EQ(r.tag, std::string("tag") + c.path);
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body) << c.path;
    }
    EXPECT_EQ(client.inFlight(), 0u);
}

// The work a request does with its body runs on the client's thread, before
// the completion, whatever the outcome; what it changes is what the main
// thread is handed.
TEST(HttpClient, ArrivalWorkRunsOffTheMainThreadBeforeTheCompletion)
{
    LoopbackServer server;
    te::HttpClient client;
    std::vector<te::HttpRequest> requests = {get(server.url("/hello"), "ok"),
                                             get(server.url("/missing"), "404"),
                                             get("ftp://127.0.0.1/x", "refused")};
    std::mutex mutex;
    std::vector<std::string> arrived;
    for (auto& r : requests)
        r.onArrival = [&](te::HttpResponse& resp) {
            EXPECT_NE(std::this_thread::get_id(), mainThread) << resp.tag;
            std::lock_guard<std::mutex> lock(mutex);
            arrived.push_back(resp.tag);
            const std::string seen = "seen:" + std::string(resp.body.begin(), resp.body.end());
            resp.body.assign(seen.begin(), seen.end());
        };
    auto got = fetchAll(client, requests);
    ASSERT_EQ(got.size(), 3u);
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"404", "ok", "refused"}));
    const std::map<std::string, std::string> bodies = {
        {"ok", "seen:hello"}, {"404", "seen:no such file"}, {"refused", "seen:"}};
    for (const auto& r : got) EXPECT_EQ(std::string(r.body.begin(), r.body.end()), bodies.at(r.tag)) << r.tag;
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, SendsTheUserAgentTheApplicationNames)
{
    LoopbackServer server;
    te::HttpClient client;
    const std::string before = te::HttpClient::userAgent();
    for (const char* agent : {"Example/2.1", ""}) {
        te::HttpClient::setUserAgent(agent);
        te::HttpResponse r = fetch(client, get(server.url("/agent")));
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), agent);
    }
    te::HttpClient::setUserAgent(before);
}

TEST(HttpClient, RefusedSchemesAndUnreachableHostsAnswerCodeZero)
{
    int closedPort = testsupport::FreeLoopbackPort();
    te::HttpClient client;
    const std::string urls[] = {
        "ftp://127.0.0.1/file",
        "file:///etc/passwd",
        "gopher://127.0.0.1/",
        "",
        "http://127.0.0.1:" + std::to_string(closedPort) + "/x",
    };
    for (const std::string& url : urls) {
        te::HttpResponse r = fetch(client, get(url, "t"));
        EXPECT_EQ(r.code, 0) << url;
        EXPECT_FALSE(r.succeeded) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_EQ(r.tag, "t");
    }
}

TEST(HttpClient, BodyLimitHoldsWithAndWithoutLength)
{
    LoopbackServer server;
    te::HttpClient client;
    for (const char* path : {"/big", "/big-chunked"}) {
        te::HttpRequest r = get(server.url(path));
        r.maxBodyBytes = 1000;
        te::HttpResponse resp = fetch(client, r);
        EXPECT_FALSE(resp.succeeded) << path;
        EXPECT_TRUE(resp.body.empty()) << path;
        r = get(server.url(path));
        r.maxBodyBytes = 16384;
        resp = fetch(client, r);
        EXPECT_TRUE(resp.succeeded) << path;
        EXPECT_GE(resp.body.size(), 4096u) << path;
    }
}

TEST(HttpClient, StallAndTotalTimeOutsEndTransfers)
{
    LoopbackServer server;
    te::HttpClient client;
    te::HttpRequest stall = get(server.url("/stall"));
    stall.stallTimeoutMs = 200;
    te::HttpRequest trickle = get(server.url("/trickle"));
    trickle.totalTimeoutMs = 300;
    trickle.stallTimeoutMs = 5000; // it never stalls, only the total limit can stop it
    for (auto& r : {stall, trickle}) {
        te::HttpResponse resp = fetch(client, r);
        EXPECT_FALSE(resp.succeeded) << r.url;
        EXPECT_TRUE(resp.body.empty()) << r.url;
        EXPECT_FALSE(resp.error.empty()) << r.url;
    }
    server.release();
}

// A listener whose accept queue is full: further connections hang in their
// handshake, which only the connect time-out can end.
class FullBacklog
{
public:
    FullBacklog()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener, 0);
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        for (int i = 0; i < 4; ++i) {
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            fillers.push_back(fd);
        }
        std::this_thread::sleep_for(100ms);
    }
    ~FullBacklog()
    {
        for (int fd : fillers) close(fd);
        close(listener);
    }
    int listener = -1, port = 0;
    std::vector<int> fillers;
};

TEST(HttpClient, ConnectTimeOutEndsAHandshakeThatNeverCompletes)
{
    FullBacklog server;
    te::HttpClient client;
    te::HttpRequest r = get("http://127.0.0.1:" + std::to_string(server.port) + "/x", "c");
    r.connectTimeoutMs = 200;
    r.stallTimeoutMs = 60'000; // only the connect limit can end it before the helper gives up
    r.totalTimeoutMs = 60'000;
    te::HttpResponse resp = fetch(client, r);
    EXPECT_EQ(resp.tag, "c") << "no completion arrived";
    EXPECT_EQ(resp.code, 0);
    EXPECT_FALSE(resp.succeeded);
    EXPECT_FALSE(resp.error.empty());
}

TEST(HttpClient, RunsFourTransfersSideBySide)
{
    LoopbackServer server;
    te::HttpClient client;
    std::vector<te::HttpRequest> requests;
    for (int i = 0; i < 7; ++i) requests.push_back(get(server.url("/gate"), std::to_string(i)));
    EXPECT_EQ(te::HttpClient::transfersInFlight(), 0u);
    auto got = fetchAll(client, requests);
    ASSERT_EQ(got.size(), 7u);
    for (auto& r : got) EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(server.maxConcurrent.load(), 4);
    EXPECT_EQ(te::HttpClient::transfersInFlight(), 0u);
}

TEST(HttpClient, DestroyedInFlightNeverCallsBack)
{
    LoopbackServer server;
    std::atomic<int> calls{0};
    {
        te::HttpClient client;
        for (int i = 0; i < 6; ++i) {
            te::HttpRequest r = get(server.url(i % 2 ? "/stall" : "/hello"));
            r.onComplete = [&calls](const te::HttpResponse&) { ++calls; };
            client.send(r);
        }
        EXPECT_GT(te::HttpClient::transfersInFlight(), 0u);
        // Let some complete into the queue, undelivered, before the client goes.
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(te::HttpClient::transfersInFlight(), 0u);
    te::MainThreadQueue::instance().drain();
    EXPECT_EQ(calls.load(), 0);
    server.release();
}

} // namespace
