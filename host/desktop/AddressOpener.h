// Opens a web or mail address with the desktop's opener (xdg-open).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class AddressOpener
{
public:
    // `program` is looked up on PATH; tests may name another.
    explicit AddressOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~AddressOpener();

    // Starts the opener with the address as its one argument, without a shell,
    // and returns at once. False, with the reason, when the address is not
    // http, https or mailto or the program cannot start.
    bool open(const std::string& address, std::string& error);
    // Collects openers that have finished, so none lingers as a zombie.
    void reap();

private:
    std::string program_;
    std::vector<pid_t> children_;
};
