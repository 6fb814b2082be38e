#include "AddressOpener.h"

#include "HostSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

AddressOpener::~AddressOpener()
{
    reap();
}

bool AddressOpener::open(const std::string& address, std::string& error)
{
    reap();
    // The check keeps an address that starts with "-" from reading as an option.
    if (!IsOpenableAddress(address)) {
        error = "not an http, https or mailto address: \"" + address + "\"";
        return false;
    }
    std::string program = program_;
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void AddressOpener::reap()
{
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       pid_t r = ::waitpid(pid, &status, WNOHANG);
                                       return r == pid || (r < 0 && errno == ECHILD);
                                   }),
                    children_.end());
}
