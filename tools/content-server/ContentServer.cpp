#include "ContentServer.h"

#include "ByteRange.h"
#include "ConnectionStream.h"
#include "ServePath.h"
#include "WebFiles.h"
#include "WorkerPool.h"

#include <httplib.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace content_server {
namespace {

// Each connection holds one worker while it is open: a stalled one holds it
// at most requestTimeout (plus idleTimeout before its first byte). Idle
// workers cost a parked thread each, nothing more.
// Workers start as connections arrive, so slow clients never make a normal
// one wait while fewer than this many connections are open.
constexpr size_t kMaxWorkers = 1024;
// Connections one address may hold at once; one more is refused at once, so
// a single host of slow clients cannot take every worker.
constexpr size_t kMaxConnectionsPerAddress = 768;
// More header lines than any client of ours sends.
constexpr size_t kMaxHeaders = 100;
// Files go out in pieces of this size, never whole in memory.
constexpr size_t kChunkBytes = 64 * 1024;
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
    // Counts the connections of each address; false when it holds its share.
    bool Admit(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(addressMutex_);
        size_t& open = openByAddress_[address];
        if (open >= kMaxConnectionsPerAddress) return false;
        ++open;
        return true;
    }
    void Leave(const std::string& address)
    {
        std::lock_guard<std::mutex> lock(addressMutex_);
        auto it = openByAddress_.find(address);
        if (it != openByAddress_.end() && --it->second == 0) openByAddress_.erase(it);
    }

    bool process_and_close_socket(socket_t sock) override
    {
        std::string address;
        int peerPort = 0;
        ConnectionStream(sock, std::chrono::seconds(0), [] {
            return true;
        }).get_remote_ip_and_port(address, peerPort);
        if (!Admit(address)) {
            static const char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n"
                                        "Content-Length: 0\r\n\r\n";
            ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            shutdown(sock, SHUT_RDWR);
            close(sock);
            return true;
        }
        // Headers and body go out in separate writes; without this the body
        // waits for the client's delayed acknowledgement.
        const int on = 1;
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ConnectionStream stream(sock, std::chrono::seconds(kIoTimeoutSeconds),
                                [this] { return svr_sock_ == INVALID_SOCKET; });
        for (size_t served = 0; served < kRequestsPerConnection; ++served) {
            if (!stream.WaitForRequest(idle_)) break;
            stream.StartRequest(ConnectionStream::Clock::now() + request_);
            bool closed = false;
            const bool last = served + 1 == kRequestsPerConnection;
            if (!process_request(stream, last, closed, nullptr) || closed) break;
        }
        shutdown(sock, SHUT_RDWR);
        close(sock);
        Leave(address);
        return true;
    }

    std::mutex addressMutex_;
    std::unordered_map<std::string, size_t> openByAddress_;
    std::chrono::milliseconds request_{5000};
    std::chrono::milliseconds idle_{5000};
};

void NotFound(httplib::Response& res)
{
    res.status = 404;
    res.set_content("not found\n", "text/plain");
}

// An open file, closed when the last piece has gone out or the answer is dropped.
struct OpenFile
{
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { close(fd); }
    int fd;
};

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
    // The stream renamed it, so the library never judged it (ConnectionStream.h);
    // a request with two has no one range to serve.
    const std::string rangeName(kRangeHeaderAsRead);
    const RangeChoice choice = ChooseRange(
        req.get_header_value_count(rangeName.c_str()) == 1 ? req.get_header_value(rangeName.c_str()) : "",
        size);
    res.set_header("Accept-Ranges", "bytes");
    if (choice.kind == RangeChoice::Unsatisfiable) {
        close(fd);
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    const bool part = choice.kind == RangeChoice::Part;
    const uint64_t first = part ? choice.offset : 0, length = part ? choice.length : size;
    res.status = part ? 206 : 200;
    if (part) res.set_header("Content-Range", ContentRangeOf(choice, size));
    auto open = std::make_shared<OpenFile>(fd);
    res.set_content_provider(size_t(length), type.empty() ? ContentTypeFor(file) : type,
                             [open, first](size_t offset, size_t want, httplib::DataSink& sink) {
                                 char chunk[kChunkBytes];
                                 const size_t n = std::min(want, sizeof chunk);
                                 const ssize_t got = pread(open->fd, chunk, n, off_t(first + offset));
                                 // A file cut short while it is sent ends the answer early.
                                 if (got <= 0) return false;
                                 return sink.write(chunk, size_t(got));
                             });
}

// The web build: its page at "/play/", a precompressed copy where the client
// takes gzip, and each file's cache lifetime.
void ServeWebFile(const std::string& playRoot, const httplib::Request& req, httplib::Response& res)
{
    const WebFileChoice choice =
        ChooseWebFile(req.path, req.get_header_value("Accept-Encoding"),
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

// Requests no client of ours makes: too many header lines, or Content-Length
// given twice with different values (a request smuggling's way in).
httplib::Server::HandlerResponse RefuseOddHeaders(const httplib::Request& req, httplib::Response& res)
{
    const auto refuse = [&](int status, const char* why) {
        res.status = status;
        res.set_header("Connection", "close");
        res.set_content(why, "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    };
    // The library adds the peer's and its own address as headers of its own.
    size_t lines = req.headers.size();
    for (const char* added : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"})
        lines -= req.headers.count(added);
    if (lines > kMaxHeaders) return refuse(431, "too many header lines\n");
    const auto lengths = req.headers.equal_range("Content-Length");
    for (auto it = lengths.first; it != lengths.second; ++it)
        if (it->second != lengths.first->second) return refuse(400, "conflicting Content-Length\n");
    return httplib::Server::HandlerResponse::Unhandled;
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
    server.new_task_queue = [] { return new WorkerPool(kMaxWorkers); };
    server.set_pre_routing_handler(RefuseOddHeaders);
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
                std::to_string(res.content_length_ ? res.content_length_ : res.body.size()));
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
