#include "ContentServer.h"

#include "ServePath.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace content_server {

struct ContentServer::Impl
{
    httplib::Server server;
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

    const std::string root = impl_->root;
    impl_->server.Get(".*", [root](const httplib::Request& req, httplib::Response& res) {
        const std::string file = ResolveRequestPath(root, req.path);
        std::ifstream in(file, std::ios::binary);
        if (file.empty() || !in) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        std::ostringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), ContentTypeFor(file));
    });
    // Every other method finds nothing here either.
    auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
    };
    impl_->server.Post(".*", refuse).Put(".*", refuse).Delete(".*", refuse).Patch(".*", refuse);
    if (options.log) {
        auto log = options.log;
        impl_->server.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
            log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                std::to_string(res.body.size()));
        });
    }

    if (options.port == 0) {
        impl_->port = impl_->server.bind_to_any_port(options.bind);
        if (impl_->port <= 0) return fail("cannot bind to " + options.bind);
    } else {
        if (!impl_->server.bind_to_port(options.bind, options.port))
            return fail("cannot bind to " + options.bind + ":" + std::to_string(options.port));
        impl_->port = options.port;
    }
    impl_->bound = true;
    return true;
}

void ContentServer::Run()
{
    if (impl_->bound) impl_->server.listen_after_bind();
}

void ContentServer::Stop()
{
    impl_->server.stop();
}

} // namespace content_server
