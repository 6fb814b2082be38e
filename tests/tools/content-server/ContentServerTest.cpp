// Sections: raw requests, a running server and slow clients · serving and
// refusing · ranges and large files · hostile and idle connections · binding,
// stopping and the program.
// A real server on 127.0.0.1 and a free port, asked for what it must serve
// and for everything it must not: raw requests, so no client tidies the path.
#include "ContentServer.h"
#include "support/Files.h"
#include "support/Loopback.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

struct Reply
{
    int status = 0;
    std::string headers;
    std::string body;
};

bool SendAll(int fd, const std::string& bytes)
{
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

Reply Parse(const std::string& all)
{
    Reply reply;
    std::sscanf(all.c_str(), "HTTP/1.%*d %d", &reply.status);
    const size_t split = all.find("\r\n\r\n");
    reply.headers = all.substr(0, split);
    if (split != std::string::npos) reply.body = all.substr(split + 4);
    return reply;
}

// Reads one answer on a kept-alive connection: the headers, then as many bytes
// as they announce.
Reply ReadOne(int fd)
{
    std::string all;
    char c;
    while (all.find("\r\n\r\n") == std::string::npos && recv(fd, &c, 1, 0) == 1) all += c;
    Reply reply = Parse(all);
    const size_t at = reply.headers.find("Content-Length: ");
    size_t length = at == std::string::npos ? 0 : size_t(std::atol(reply.headers.c_str() + at + 16));
    char buf[4096];
    while (reply.body.size() < length) {
        const ssize_t n = recv(fd, buf, std::min(sizeof buf, length - reply.body.size()), 0);
        if (n <= 0) break;
        reply.body.append(buf, size_t(n));
    }
    return reply;
}

// Sends one raw HTTP/1.1 request and reads the whole answer.
Reply Ask(int port, const std::string& method, const std::string& target, const std::string& headers = "")
{
    const int fd = testsupport::ConnectLoopback(port);
    if (fd < 0) return {};
    const std::string length = method == "GET" || method == "HEAD" ? "" : "Content-Length: 0\r\n";
    const std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + length +
                                headers + "Connection: close\r\n\r\n";
    if (!SendAll(fd, request)) {
        close(fd);
        return {};
    }
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, size_t(n));
    close(fd);
    return Parse(all);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A server on a free loopback port, served from a thread of its own.
class RunningServer
{
public:
    explicit RunningServer(content_server::ServerOptions options)
    {
        options.port = 0;
        std::string error;
        bound_ = server_.Bind(options, &error);
        EXPECT_TRUE(bound_) << error;
        if (bound_) thread_ = std::thread([this] { server_.Run(); });
    }
    ~RunningServer()
    {
        server_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return server_.port(); }

private:
    content_server::ContentServer server_;
    bool bound_ = false;
    std::thread thread_;
};

// Clients that send a request one byte at a time and never finish it, as a
// slow or hostile client does. Each notes when the server cut it off.
class Dribblers
{
public:
    Dribblers(int port, int count, std::chrono::milliseconds interval) : cutOff_(size_t(count))
    {
        for (auto& c : cutOff_) c = -1;
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, port, interval, i] { Dribble(port, interval, cutOff_[size_t(i)]); });
    }
    ~Dribblers()
    {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    // How many the server has closed or answered so far.
    int cutOff() const
    {
        return int(std::count_if(cutOff_.begin(), cutOff_.end(), [](const auto& c) { return c >= 0; }));
    }
    double cutOffAfter(size_t i) const { return cutOff_[i]; }

private:
    void Dribble(int port, std::chrono::milliseconds interval, std::atomic<double>& cutOff)
    {
        const std::string request =
            "GET /ver1.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'x') + "\r\n\r\n";
        const auto start = std::chrono::steady_clock::now();
        const int fd = testsupport::ConnectLoopback(port);
        if (fd < 0) return;
        // Stops one byte short: the request never completes.
        for (size_t i = 0; i + 1 < request.size() && !stop_ && cutOff < 0; ++i) {
            if (!SendAll(fd, request.substr(i, 1))) cutOff = SecondsSince(start);
            const auto next = std::chrono::steady_clock::now() + interval;
            while (!stop_ && cutOff < 0 && std::chrono::steady_clock::now() < next) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 20) > 0) cutOff = SecondsSince(start); // an error answer or the close
            }
        }
        close(fd);
    }

    std::vector<std::atomic<double>> cutOff_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Seconds until the server closes fd (-1 when it stays open for limit seconds).
double SecondsUntilClosed(int fd, double limit)
{
    const auto start = std::chrono::steady_clock::now();
    char c;
    while (SecondsSince(start) < limit) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && recv(fd, &c, 1, 0) <= 0) return SecondsSince(start);
    }
    return -1;
}

class ContentServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("tintabel_content_server_" + std::to_string(getpid()));
        fs::remove_all(base);
        root = base / "root";
        WriteFile(root / "ver1.json", R"({"images_ver": 1})");
        WriteFile(root / "images" / "10001.png", "PNGDATA");
        WriteFile(root / "images" / "10001.zb", "ZB");
        WriteFile(root / "%2e%2e", "a file whose name only looks encoded");
        WriteFile(base / "secret.txt", "outside");
        for (int i = 0; i < 1000; ++i) fileOf1000 += char('a' + i % 26);
        WriteFile(root / "data" / "1000.bin", fileOf1000);
        fs::create_directories(root / "links");
        fs::create_symlink(base / "secret.txt", root / "links" / "out");
        fs::create_symlink(base, root / "links" / "up");
        fs::create_symlink(root / "ver1.json", root / "links" / "in");

        content_server::ServerOptions options = Options();
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
        };
        server = std::make_unique<RunningServer>(options);
        ASSERT_GT(server->port(), 0);
    }
    void TearDown() override
    {
        server.reset();
        fs::remove_all(base);
    }
    content_server::ServerOptions Options() const
    {
        content_server::ServerOptions options;
        options.root = root.string();
        return options;
    }
    int port() const { return server->port(); }

    fs::path base, root;
    std::string fileOf1000;
    std::mutex logMutex;
    std::vector<std::string> log;
    std::unique_ptr<RunningServer> server;
};

TEST_F(ContentServerTest, ServesTheFilesUnderItsRootWithTheirTypes)
{
    struct Case
    {
        const char* target;
        const char* body;
        const char* type;
    };
    const Case cases[] = {
        {"/ver1.json", R"({"images_ver": 1})", "application/json"},
        {"/images/10001.png", "PNGDATA", "image/png"},
        {"/images/10001.zb", "ZB", "application/octet-stream"},
        {"/images//10001.zb?v=2", "ZB", "application/octet-stream"},
        {"/links/in", R"({"images_ver": 1})", "application/json"},
        {"/%252e%252e", "a file whose name only looks encoded", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        const Reply r = Ask(port(), "GET", c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_EQ(r.body, c.body) << c.target;
        EXPECT_NE(r.headers.find(std::string("Content-Type: ") + c.type), std::string::npos) << c.target;
    }
    const Reply head = Ask(port(), "HEAD", "/ver1.json");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.empty());
}

TEST_F(ContentServerTest, RefusesEverythingOutsideItsRootAndWhatIsNotAFile)
{
    const char* targets[] = {
        "/../secret.txt",
        "/images/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E/secret.txt",
        "/images/%2e%2e/%2e%2e/secret.txt",
        "/..%2fsecret.txt",
        "/images/..%2f..%2fsecret.txt",
        "/images/../ver1.json",
        "/./ver1.json",
        "/..\\secret.txt",
        "/ver1.json%00.png",
        "//etc/passwd",
        "/etc/passwd",
        "/links/out",
        "/links/up/secret.txt",
        "/images",
        "/images/",
        "/ver1.json/",
        "/images/10001.png/",
        "/images//10001.png//",
        "/",
        "/missing.png",
    };
    for (const char* target : targets) EXPECT_EQ(Ask(port(), "GET", target).status, 404) << target;
    EXPECT_EQ(Ask(port(), "POST", "/ver1.json").status, 404);
    EXPECT_EQ(Ask(port(), "DELETE", "/ver1.json").status, 404);
    EXPECT_TRUE(fs::exists(root / "ver1.json"));
}

TEST_F(ContentServerTest, LogsOneLinePerRequest)
{
    Ask(port(), "GET", "/ver1.json");
    Ask(port(), "GET", "/nothing");
    // A line is written once the answer has gone out, so maybe after the client
    // has read it; a stopped server has written all of its lines.
    server.reset();
    std::lock_guard<std::mutex> lock(logMutex);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("GET /ver1.json 200"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("GET /nothing 404"), std::string::npos) << log[1];
}

// Whatever the Range header asks, the answer is never larger than the file:
// one range is served as asked; several, or one that cannot be parsed, get the
// whole file (never 416, which is only for a range past the end).
TEST_F(ContentServerTest, AnswersOneRangeAndIgnoresWhatItCannotServe)
{
    std::string zeroes300 = "bytes=0-";
    for (int i = 1; i < 300; ++i) zeroes300 += ",0-";
    const auto range = [](const std::string& value) { return "Range: " + value + "\r\n"; };
    struct Case
    {
        std::string headers;
        int status;
        size_t offset, length; // of the 1000-byte file in the body
        const char* contentRange;
    };
    const Case cases[] = {
        {range("bytes=10-19"), 206, 10, 10, "bytes 10-19/1000"},
        {range("bytes=990-"), 206, 990, 10, "bytes 990-999/1000"},
        {range("bytes=-25"), 206, 975, 25, "bytes 975-999/1000"},
        {range("bytes=900-5000"), 206, 900, 100, "bytes 900-999/1000"},
        {range("bytes=-5000"), 206, 0, 1000, "bytes 0-999/1000"},
        {range("bytes=0-99999999999999999999999"), 206, 0, 1000, "bytes 0-999/1000"},
        {range("BYTES=10-19"), 206, 10, 10, "bytes 10-19/1000"},
        {"range: bytes=10-19\r\n", 206, 10, 10, "bytes 10-19/1000"},
        {range("bytes=1000-"), 416, 0, 0, "bytes */1000"},
        {range("bytes=99999999999999999999999-"), 416, 0, 0, "bytes */1000"},
        {range(zeroes300), 200, 0, 1000, nullptr},
        {range("bytes=0-499,250-749"), 200, 0, 1000, nullptr},
        {range("bytes=0-1,4-5"), 200, 0, 1000, nullptr},
        {range("bytes=-10,-10,-10"), 200, 0, 1000, nullptr},
        {range("bytes=5-2"), 200, 0, 1000, nullptr},
        {range("bytes="), 200, 0, 1000, nullptr},
        {range("bytes=a-b"), 200, 0, 1000, nullptr},
        {range("bytes=--1"), 200, 0, 1000, nullptr},
        {range("bytes=10"), 200, 0, 1000, nullptr},
        {range("items=0-9"), 200, 0, 1000, nullptr},
        {range("bytes=" + std::string(6000, '9') + "x-"), 200, 0, 1000, nullptr},
        {range("bytes=0-9") + range("bytes=10-19"), 200, 0, 1000, nullptr},
        // The name the server reads a Range under is its own, not the client's.
        {"Tintabel-Range: bytes=0-9\r\n", 200, 0, 1000, nullptr},
        {"tintabel-range: bytes=0-9\r\n" + range("bytes=10-19"), 206, 10, 10, "bytes 10-19/1000"},
    };
    for (const Case& c : cases) {
        const Reply r = Ask(port(), "GET", "/data/1000.bin", c.headers);
        const std::string shown = c.headers.substr(0, 60);
        EXPECT_EQ(r.status, c.status) << shown;
        EXPECT_LE(r.body.size(), fileOf1000.size()) << shown;
        EXPECT_EQ(r.body, fileOf1000.substr(c.offset, c.length)) << shown;
        if (c.contentRange) {
            EXPECT_NE(r.headers.find(std::string("Content-Range: ") + c.contentRange), std::string::npos)
                << shown << "\n"
                << r.headers;
        }
    }
    // On one kept-alive connection each request's headers are read afresh.
    const int fd = testsupport::ConnectLoopback(port());
    ASSERT_GE(fd, 0);
    const std::string head = "GET /data/1000.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_TRUE(SendAll(fd, head + range("bytes=a-b") + "\r\n" + head + range("bytes=10-19") + "\r\n"));
    const Reply first = ReadOne(fd), second = ReadOne(fd);
    close(fd);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, fileOf1000);
    EXPECT_EQ(second.status, 206);
    EXPECT_EQ(second.body, fileOf1000.substr(10, 10));
}

// Clients dribbling a header byte a second hold a connection each; everyone
// else is still served at once. Their deadline is set far away, so only the
// number of workers can let the request through.
TEST_F(ContentServerTest, KeepsServingBesideSlowClients)
{
    content_server::ServerOptions options = Options();
    options.requestTimeout = std::chrono::seconds(60);
    options.idleTimeout = std::chrono::seconds(60);
    RunningServer patient(options);
    for (int count : {20, 500}) {
        SCOPED_TRACE(std::to_string(count) + " slow clients");
        Dribblers slow(patient.port(), count, std::chrono::seconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const Reply r = Ask(patient.port(), "GET", "/ver1.json");
        EXPECT_EQ(r.status, 200);
        // Answered while every slow client still holds its connection: a starved
        // pool would answer only once their far deadline had cut them off.
        EXPECT_EQ(slow.cutOff(), 0) << "the request waited for the slow clients to be cut off";
    }
}

// Eight clients downloading a 200 MB file at once: the server sends it in
// pieces, so its memory grows by a few pieces, never by the file.
TEST_F(ContentServerTest, StreamsLargeFilesWithoutHoldingThem)
{
    constexpr uint64_t kSize = uint64_t(200) << 20;
    {
        std::ofstream(root / "big.bin", std::ios::binary) << "start";
    }
    fs::resize_file(root / "big.bin", kSize); // sparse: no disk space, no page cache to speak of
    auto peakKiB = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0L;
    };
    // Resets the peak where the kernel allows it; otherwise the peak so far is the base.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = peakKiB();
    std::atomic<int> whole{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            const int fd = testsupport::ConnectLoopback(port());
            if (fd < 0) return;
            SendAll(fd, "GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            uint64_t got = 0;
            std::string head;
            char buf[1 << 16];
            for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) {
                if (head.size() < 4096 && head.find("\r\n\r\n") == std::string::npos) {
                    head.append(buf, size_t(n));
                    const size_t split = head.find("\r\n\r\n");
                    if (split != std::string::npos) got += head.size() - split - 4;
                    continue;
                }
                got += uint64_t(n);
            }
            close(fd);
            if (got == kSize && head.rfind("HTTP/1.1 200", 0) == 0) ++whole;
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(whole, 8);
    const long grown = peakKiB() - before;
    RecordProperty("peak_growth_kib", int(grown));
    EXPECT_LT(grown, 100L * 1024) << "KiB more at the peak";
}

// Header lines past what any client sends and a Content-Length given twice
// over are refused and the connection closed; a repeated equal one is fine.
TEST_F(ContentServerTest, RefusesTooManyHeadersAndConflictingLengths)
{
    std::string many;
    for (int i = 0; i < 101; ++i) many += "X-Line-" + std::to_string(i) + ": x\r\n";
    std::string hundred;
    for (int i = 0; i < 97; ++i) hundred += "X-Line-" + std::to_string(i) + ": x\r\n";
    const struct
    {
        const char* what;
        std::string headers;
        int status;
    } cases[] = {
        {"101 header lines", many, 431},
        {"100 header lines", hundred, 200},
        {"two different lengths", "Content-Length: 0\r\nContent-Length: 5\r\n", 400},
        {"one length twice", "Content-Length: 0\r\nContent-Length: 0\r\n", 200},
    };
    for (const auto& c : cases) {
        const Reply r = Ask(port(), "GET", "/ver1.json", c.headers);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.status != 200) {
            EXPECT_NE(r.headers.find("Connection: close"), std::string::npos) << c.what;
        }
    }
}

// A request that does not arrive in time and a connection that stays idle are
// closed; requests in between are served on the same connection.
TEST_F(ContentServerTest, ClosesSlowSilentAndIdleConnections)
{
    content_server::ServerOptions options = Options();
    options.requestTimeout = std::chrono::seconds(1);
    options.idleTimeout = std::chrono::seconds(1);
    RunningServer strict(options);

    {
        Dribblers slow(strict.port(), 1, std::chrono::milliseconds(200));
        for (int i = 0; i < 80 && slow.cutOff() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(slow.cutOff(), 1) << "a request dribbled for 4 s was still being read";
        EXPECT_LT(slow.cutOffAfter(0), 3.0);
    }

    const int silent = testsupport::ConnectLoopback(strict.port());
    ASSERT_GE(silent, 0);
    const double silentFor = SecondsUntilClosed(silent, 4.0);
    close(silent);
    EXPECT_GE(silentFor, 0) << "a connection that never spoke stayed open";

    const int kept = testsupport::ConnectLoopback(strict.port());
    ASSERT_GE(kept, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SendAll(kept, "GET /ver1.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const Reply r = ReadOne(kept);
        EXPECT_EQ(r.status, 200) << "request " << i << " on one connection";
        EXPECT_EQ(r.body, R"({"images_ver": 1})");
    }
    const double idleFor = SecondsUntilClosed(kept, 4.0);
    close(kept);
    EXPECT_GE(idleFor, 0) << "an idle kept-alive connection stayed open";
}

// The web build at "/play/": its types, a precompressed copy only for a
// client that takes gzip, a year's cache for hashed names and none for the
// page, and nothing outside its folder.
TEST(ContentServerPlay, ServesTheWebBuildWithItsTypesCopiesAndCacheLifetimes)
{
    const fs::path base = fs::temp_directory_path() / ("tintabel_content_play_" + std::to_string(getpid()));
    fs::remove_all(base);
    WriteFile(base / "root" / "ver1.json", "{}");
    WriteFile(base / "play" / "index.html", "<html>");
    WriteFile(base / "play" / "tintabel.wasm", "WASM");
    WriteFile(base / "play" / "tintabel.wasm.gz", "GZWASM");
    WriteFile(base / "play" / "tintabel.js", "JS");
    WriteFile(base / "play" / "tintabel.js.gz", "GZJS");
    WriteFile(base / "play" / "sw.js", "SW");
    WriteFile(base / "play" / "manifest.webmanifest", "{}");
    WriteFile(base / "play" / "fonts.0123abcd.data", "FONTS");
    WriteFile(base / "secret.txt", "outside");
    content_server::ServerOptions options;
    options.root = (base / "root").string();
    options.playRoot = (base / "play").string();
    RunningServer server(options);
    ASSERT_GT(server.port(), 0);

    struct Case
    {
        const char* target;
        const char* acceptEncoding;
        int status;
        const char* body;
        const char* type;
        const char* cache;
        bool gzip;
    };
    const Case cases[] = {
        {"/play/", "", 200, "<html>", "text/html", "no-cache", false},
        {"/play/tintabel.wasm", "", 200, "WASM", "application/wasm", "no-cache", false},
        {"/play/tintabel.wasm", "gzip, deflate, br", 200, "GZWASM", "application/wasm", "no-cache", true},
        {"/play/tintabel.wasm", "gzip;q=0", 200, "WASM", "application/wasm", "no-cache", false},
        {"/play/tintabel.js", "", 200, "JS", "text/javascript", "no-cache", false},
        {"/play/tintabel.js", "gzip", 200, "GZJS", "text/javascript", "no-cache", true},
        {"/play/sw.js", "", 200, "SW", "text/javascript", "no-cache", false},
        {"/play/manifest.webmanifest", "", 200, "{}", "application/manifest+json", "no-cache", false},
        {"/play/fonts.0123abcd.data", "", 200, "FONTS", "application/octet-stream",
         "public, max-age=31536000, immutable", false},
        {"/play/../secret.txt", "", 404, nullptr, nullptr, nullptr, false},
        {"/play/%2e%2e/secret.txt", "", 404, nullptr, nullptr, nullptr, false},
        {"/play/missing.js", "gzip", 404, nullptr, nullptr, nullptr, false},
        {"/ver1.json", "", 200, "{}", "application/json", nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string headers =
            *c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
        const Reply r = Ask(server.port(), "GET", c.target, headers);
        EXPECT_EQ(r.status, c.status) << c.target << " " << c.acceptEncoding;
        if (c.status != 200) continue;
        EXPECT_EQ(r.body, c.body) << c.target << " " << c.acceptEncoding;
        EXPECT_NE(r.headers.find(std::string("Content-Type: ") + c.type), std::string::npos) << c.target;
        const std::string cache = c.cache ? std::string("Cache-Control: ") + c.cache : "";
        EXPECT_NE(r.headers.find(cache), std::string::npos) << c.target;
        EXPECT_EQ(r.headers.find("Content-Encoding: gzip") != std::string::npos, c.gzip) << c.target;
    }
    const Reply bare = Ask(server.port(), "GET", "/play");
    EXPECT_EQ(bare.status, 301);
    EXPECT_NE(bare.headers.find("Location: /play/"), std::string::npos);
    fs::remove_all(base);
}

TEST(ContentServerBind, RefusesARootThatIsNotADirectory)
{
    content_server::ContentServer server;
    content_server::ServerOptions options;
    options.root = "/nonexistent/tintabel";
    options.port = 0;
    std::string error;
    EXPECT_FALSE(server.Bind(options, &error));
    EXPECT_NE(error.find("not a directory"), std::string::npos);
    server.Run(); // returns at once
}

// Stop may come before the serving thread has begun to serve.
TEST(ContentServerStop, EndsARunThatHasNotStartedYet)
{
    const fs::path root = fs::temp_directory_path();
    content_server::ContentServer server;
    content_server::ServerOptions options;
    options.root = root.string();
    options.port = 0;
    std::string error;
    ASSERT_TRUE(server.Bind(options, &error)) << error;
    server.Stop();
    server.Run(); // returns at once
    EXPECT_LT(testsupport::ConnectLoopback(server.port()), 0) << "still listening after Stop";
}

// The executable as a script starts it: --port 0, the port on the first line.
TEST(ContentServerProgram, PrintsTheChosenPortFirstAndServes)
{
    const fs::path exe = fs::path(TINTABEL_OUT_DIR) / "tintabel-content-server";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    const fs::path root =
        fs::temp_directory_path() / ("tintabel_content_program_" + std::to_string(getpid()));
    WriteFile(root / "ver1.json", "{}");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(exe.c_str(), exe.c_str(), "--root", root.c_str(), "--port", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const int port = std::atoi(line.c_str());
    EXPECT_GT(port, 0) << "first line: " << line;
    if (port > 0) {
        const Reply r = Ask(port, "GET", "/ver1.json");
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "{}");
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean stop on SIGTERM";
    fs::remove_all(root);
}

} // namespace
