// nginx serving a folder on a free loopback port: started as a child in the
// foreground with a configuration written to a temporary folder, stopped and
// cleaned away on destruction.
#pragma once

#include <string>
#include <sys/types.h>

namespace server_bench {

class NginxProcess
{
public:
    // The nginx executable, or "" when it is not installed.
    static std::string Find();

    NginxProcess() = default;
    ~NginxProcess();
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;

    // Starts nginx over root with `workers` worker processes and waits until it
    // accepts connections. False with the reason in *error.
    bool Start(const std::string& root, int workers, std::string* error);
    int port() const { return port_; }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace server_bench
