#include "ContentServer.h"

#include "ByteRange.h"
#include "ConnectionStream.h"
#include "ServePath.h"
#include "WebFiles.h"

#include <httplib.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace content_server {
namespace {

// Each connection holds one worker while it is open, so the pool is sized for
// clients that are slow on purpose: a stalled one holds its worker at most
// requestTimeout (plus idleTimeout before its first byte), and it takes this
// many of them at once to make anyone else wait. Idle workers cost a parked
// thread each, nothing more.
constexpr size_t kWorkers = 128;
// cpp-httplib listens with a queue of 5, which drops connections under a burst.
constexpr int kListenBacklog = 512;
// As nginx: a kept-alive connection is closed after this many requests.
constexpr size_t kRequestsPerConnection = 1000;
// Any one wait for the socket, while reading a request or writing an answer.
constexpr int kIoTimeoutSeconds = 5;
// Nothing here takes a body; a larger one is refused unread into memory.
constexpr size_t kMaxBody = 64 * 1024;

// cpp-httplib's server with its per-connection loop replaced: the library
// bounds each read but not the whole request, so a client sending a byte a
// second would hold a worker for ever.
class HoldingServer : public httplib::Server
{
public:
    void SetTimeouts(std::chrono::milliseconds request, std::chrono::milliseconds idle)
    {
        request_ = request;
        idle_ = idle;
        set_keep_alive_timeout(std::max<time_t>(1, time_t((idle.count() + 999) / 1000)));
    }
    // Listens again on the bound socket: Linux then keeps the longer queue.
    bool Relisten(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
    // As stop(), which does nothing until the accept loop has started; this
    // also stops a Run that is only about to start.
    void StopNow()
    {
        const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
        if (sock == INVALID_SOCKET) return;
        shutdown(sock, SHUT_RDWR);
        close(sock);
    }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        // Headers and body go out in separate writes; without this the body
        // waits for the client's delayed acknowledgement.
        const int on = 1;
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ConnectionStream stream(sock, std::chrono::seconds(kIoTimeoutSeconds),
                                [this] { return svr_sock_ == INVALID_SOCKET; });
        // Ranges are answered by the handler, which knows the file's size.
        const auto keepRangesOut = [](httplib::Request& req) { req.ranges.clear(); };
        for (size_t served = 0; served < kRequestsPerConnection; ++served) {
            if (!stream.WaitForRequest(idle_)) break;
            stream.SetReadDeadline(ConnectionStream::Clock::now() + request_);
            bool closed = false;
            const bool last = served + 1 == kRequestsPerConnection;
            if (!process_request(stream, last, closed, keepRangesOut) || closed) break;
        }
        shutdown(sock, SHUT_RDWR);
        close(sock);
        return true;
    }

    std::chrono::milliseconds request_{5000};
    std::chrono::milliseconds idle_{5000};
};

void NotFound(httplib::Response& res)
{
    res.status = 404;
    res.set_content("not found\n", "text/plain");
}

// The bytes [offset, offset + length) of an open file.
bool ReadPart(int fd, uint64_t offset, uint64_t length, std::string& bytes)
{
    bytes.resize(size_t(length));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(fd, &bytes[done], bytes.size() - done, off_t(offset + done));
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void ServeFile(const std::string& root, const std::string& path, const httplib::Request& req,
               httplib::Response& res, const std::string& type = "")
{
    const std::string file = ResolveRequestPath(root, path);
    const int fd = file.empty() ? -1 : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0) close(fd);
        NotFound(res);
        return;
    }
    const uint64_t size = uint64_t(st.st_size);
    const RangeChoice choice = ChooseRange(req.get_header_value("Range"), size);
    res.set_header("Accept-Ranges", "bytes");
    if (choice.kind == RangeChoice::Unsatisfiable) {
        close(fd);
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    const bool part = choice.kind == RangeChoice::Part;
    const bool read = ReadPart(fd, part ? choice.offset : 0, part ? choice.length : size, res.body);
    close(fd);
    if (!read) {
        res.body.clear();
        res.status = 500;
        res.set_content("cannot read\n", "text/plain");
        return;
    }
    res.status = part ? 206 : 200;
    if (part) res.set_header("Content-Range", ContentRangeOf(choice, size));
    res.set_header("Content-Type", type.empty() ? ContentTypeFor(file) : type);
}

// The web build: its page at "/play/", a precompressed copy where the client
// takes gzip, and each file's cache lifetime.
// cpp-httplib compresses text, JSON and script answers itself when the client
// takes gzip (it was built with zlib); a precompressed copy of those would be
// compressed twice, so they go out whole and the library does it.
bool LibraryCompresses(const std::string& type)
{
    return type.rfind("text/", 0) == 0 || type.rfind("application/json", 0) == 0 ||
           type.rfind("application/javascript", 0) == 0 || type.rfind("application/xml", 0) == 0 ||
           type.rfind("image/svg+xml", 0) == 0;
}

void ServeWebFile(const std::string& playRoot, const httplib::Request& req, httplib::Response& res)
{
    const bool copies = !LibraryCompresses(ContentTypeFor(req.path));
    const WebFileChoice choice =
        ChooseWebFile(req.path, copies ? req.get_header_value("Accept-Encoding") : "",
                      [&](const std::string& path) { return !ResolveRequestPath(playRoot, path).empty(); });
    if (choice.redirect) {
        res.status = 301;
        res.set_header("Location", choice.path);
        return;
    }
    if (choice.path.empty()) {
        NotFound(res);
        return;
    }
    ServeFile(playRoot, choice.path, req, res, ContentTypeFor(choice.name));
    if (res.status != 200 && res.status != 206) return;
    res.set_header("Cache-Control", choice.cacheControl);
    res.set_header("Vary", "Accept-Encoding");
    if (choice.gzip) res.set_header("Content-Encoding", "gzip");
}

} // namespace

struct ContentServer::Impl
{
    HoldingServer server;
    std::string root;
    int port = 0;
    bool bound = false;
};

ContentServer::ContentServer() : impl_(std::make_unique<Impl>()) {}
ContentServer::~ContentServer()
{
    Stop();
}

int ContentServer::port() const
{
    return impl_->port;
}

bool ContentServer::Bind(const ServerOptions& options, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!CanonicalRoot(options.root, impl_->root)) return fail(options.root + " is not a directory");
    if (options.port < 0 || options.port > 65535)
        return fail("port " + std::to_string(options.port) + " is out of range");

    HoldingServer& server = impl_->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.SetTimeouts(options.requestTimeout, options.idleTimeout);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_read_timeout(kIoTimeoutSeconds);
    server.set_write_timeout(kIoTimeoutSeconds);
    server.set_payload_max_length(kMaxBody);
    server.set_tcp_nodelay(true);

    const std::string root = impl_->root;
    std::string playRoot;
    if (!options.playRoot.empty() && !CanonicalRoot(options.playRoot, playRoot))
        return fail(options.playRoot + " is not a directory");
    server.Get(".*", [root, playRoot](const httplib::Request& req, httplib::Response& res) {
        if (!playRoot.empty() && IsWebPath(req.path))
            ServeWebFile(playRoot, req, res);
        else
            ServeFile(root, req.path, req, res);
    });
    // Every other method finds nothing here either.
    auto refuse = [](const httplib::Request&, httplib::Response& res) { NotFound(res); };
    server.Post(".*", refuse).Put(".*", refuse).Delete(".*", refuse).Patch(".*", refuse);
    if (options.log) {
        auto log = options.log;
        server.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
            log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                std::to_string(res.body.size()));
        });
    }

    if (options.port == 0) {
        impl_->port = server.bind_to_any_port(options.bind);
        if (impl_->port <= 0) return fail("cannot bind to " + options.bind);
    } else {
        if (!server.bind_to_port(options.bind, options.port))
            return fail("cannot bind to " + options.bind + ":" + std::to_string(options.port));
        impl_->port = options.port;
    }
    if (!server.Relisten(kListenBacklog)) return fail("cannot listen on " + options.bind);
    impl_->bound = true;
    return true;
}

void ContentServer::Run()
{
    if (impl_->bound) impl_->server.listen_after_bind();
}

void ContentServer::Stop()
{
    impl_->server.StopNow();
}

} // namespace content_server
