#include "NginxProcess.h"

#include "BenchClients.h"
#include "support/Loopback.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace server_bench {
namespace {

std::string Config(const std::string& dir, const std::string& root, int port, int workers)
{
    std::ostringstream c;
    c << "daemon off;\n"
      << "worker_processes " << workers << ";\n"
      << "pid " << dir << "/nginx.pid;\n"
      << "error_log " << dir << "/error.log warn;\n"
      << "events { worker_connections 1024; }\n"
      << "http {\n"
      << "    access_log off;\n"
      << "    client_body_temp_path " << dir << "/body;\n"
      << "    proxy_temp_path " << dir << "/proxy;\n"
      << "    default_type application/octet-stream;\n"
      << "    keepalive_timeout 5s;\n"
      << "    keepalive_requests 1000;\n"
      << "    server {\n"
      << "        listen 127.0.0.1:" << port << ";\n"
      << "        root " << root << ";\n"
      << "        location / { try_files $uri =404; }\n"
      << "    }\n"
      << "}\n";
    return c.str();
}

} // namespace

std::string NginxProcess::Find()
{
    for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (access(path, X_OK) == 0) return path;
    return "";
}

bool NginxProcess::Start(const std::string& root, int workers, std::string* error)
{
    const std::string exe = Find();
    if (exe.empty()) {
        *error = "nginx is not installed (Debian: nginx-light)";
        return false;
    }
    char tmpl[] = "/tmp/tintabel-bench-nginx-XXXXXX";
    if (!mkdtemp(tmpl)) {
        *error = "cannot make a temporary folder";
        return false;
    }
    dir_ = tmpl;
    // nginx's workers drop to an unprivileged user when started as root.
    chmod(dir_.c_str(), 0755);
    port_ = testsupport::FreeLoopbackPort();
    const std::string conf = dir_ + "/nginx.conf";
    std::ofstream(conf) << Config(dir_, root, port_, workers);

    pid_ = fork();
    if (pid_ < 0) {
        *error = "cannot fork";
        return false;
    }
    if (pid_ == 0) {
        // nginx goes with the benchmark, however the benchmark ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl(exe.c_str(), exe.c_str(), "-p", dir_.c_str(), "-c", conf.c_str(), "-e",
              (dir_ + "/error.log").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        const int fd = testsupport::ConnectLoopback(port_);
        if (fd >= 0) {
            close(fd);
            return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            std::ifstream log(dir_ + "/error.log");
            std::ostringstream text;
            text << log.rdbuf();
            *error = "nginx stopped at once: " + text.str();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *error = "nginx did not start listening on port " + std::to_string(port_);
    return false;
}

NginxProcess::~NginxProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

} // namespace server_bench
