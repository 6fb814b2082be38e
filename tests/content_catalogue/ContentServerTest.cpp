// A real server on 127.0.0.1 and a free port, asked for what it must serve
// and for everything it must not: raw requests, so no client tidies the path.
#include "ContentServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Reply
{
    int status = 0;
    std::string headers;
    std::string body;
};

// Sends one raw HTTP/1.1 request and reads the whole answer.
Reply Ask(int port, const std::string& method, const std::string& target)
{
    Reply reply;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return reply;
    }
    const std::string length = method == "GET" || method == "HEAD" ? "" : "Content-Length: 0\r\n";
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + length + "Connection: close\r\n\r\n";
    if (send(fd, request.data(), request.size(), 0) != ssize_t(request.size())) {
        close(fd);
        return reply;
    }
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, size_t(n));
    close(fd);
    std::sscanf(all.c_str(), "HTTP/1.%*d %d", &reply.status);
    const size_t split = all.find("\r\n\r\n");
    reply.headers = all.substr(0, split);
    if (split != std::string::npos) reply.body = all.substr(split + 4);
    return reply;
}

class ContentServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("tintabel_content_server_" + std::to_string(getpid()));
        fs::remove_all(base);
        root = base / "root";
        WriteText(root / "ver1.json", R"({"images_ver": 1})");
        WriteText(root / "images" / "10001.png", "PNGDATA");
        WriteText(root / "images" / "10001.zb", "ZB");
        WriteText(root / "%2e%2e", "a file whose name only looks encoded");
        WriteText(base / "secret.txt", "outside");
        fs::create_directories(root / "links");
        fs::create_symlink(base / "secret.txt", root / "links" / "out");
        fs::create_symlink(base, root / "links" / "up");
        fs::create_symlink(root / "ver1.json", root / "links" / "in");

        content_server::ServerOptions options;
        options.root = root.string();
        options.port = 0;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
        };
        std::string error;
        ASSERT_TRUE(server.Bind(options, &error)) << error;
        ASSERT_GT(server.port(), 0);
        thread = std::thread([this] { server.Run(); });
    }
    void TearDown() override
    {
        server.Stop();
        if (thread.joinable()) thread.join();
        fs::remove_all(base);
    }

    fs::path base, root;
    content_server::ContentServer server;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;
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
        const Reply r = Ask(server.port(), "GET", c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_EQ(r.body, c.body) << c.target;
        EXPECT_NE(r.headers.find(std::string("Content-Type: ") + c.type), std::string::npos) << c.target;
    }
    const Reply head = Ask(server.port(), "HEAD", "/ver1.json");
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
        "/",
        "/missing.png",
    };
    for (const char* target : targets) EXPECT_EQ(Ask(server.port(), "GET", target).status, 404) << target;
    EXPECT_EQ(Ask(server.port(), "POST", "/ver1.json").status, 404);
    EXPECT_EQ(Ask(server.port(), "DELETE", "/ver1.json").status, 404);
    EXPECT_TRUE(fs::exists(root / "ver1.json"));
}

TEST_F(ContentServerTest, LogsOneLinePerRequest)
{
    Ask(server.port(), "GET", "/ver1.json");
    Ask(server.port(), "GET", "/nothing");
    std::lock_guard<std::mutex> lock(logMutex);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("GET /ver1.json 200"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("GET /nothing 404"), std::string::npos) << log[1];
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

// The executable as a script starts it: --port 0, the port on the first line.
TEST(ContentServerProgram, PrintsTheChosenPortFirstAndServes)
{
    const fs::path exe = fs::path(TINTABEL_OUT_DIR) / "tintabel-content-server";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    const fs::path root =
        fs::temp_directory_path() / ("tintabel_content_program_" + std::to_string(getpid()));
    WriteText(root / "ver1.json", "{}");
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
