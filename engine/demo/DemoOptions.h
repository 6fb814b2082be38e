// The demo's command line: the same headless flags as the game.
#pragma once

#include <string>

namespace demo {

struct Options
{
    bool headless = false;
    int width = 720, height = 1280;
    std::string script;
    std::string screenshots;
    std::string lang;
    double seconds = 0;
};

// False with a one-line reason in `error` on a bad or unknown flag.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

} // namespace demo
