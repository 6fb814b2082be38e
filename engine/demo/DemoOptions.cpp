/*
 * Turns the command line into an Options value, reading flags from left to right. A flag that
 * takes a value pulls in the next argument through a lambda, and the window size and the seconds
 * are then checked as numbers. The first problem ends the parse with a message; what earlier flags
 * have set stays set.
 */
#include "DemoOptions.h"

#include <cstdlib>
#include <string_view>

namespace demo {

const char* usage()
{
    return "usage: engine-demo [--headless] [--window WxH] [--script FILE] [--screenshots DIR] [--lang CODE] "
           "[--seconds S]";
}

namespace {

bool parseSize(const std::string& s, int& w, int& h)
{
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    // The first number must stop right at the 'x': "36ax640" stops at index 2, not 3, and is
    // refused.
    if (end != s.c_str() + x) return false;
    long b = std::strtol(s.c_str() + x + 1, &end, 10);
    // "720x" passes here with b = 0 and falls to the minimum below.
    if (*end != '\0') return false;
    // Large enough to see something, small enough to allocate.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

bool parseOptions(int argc, char** argv, Options& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as a flag.
            v = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--window") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "--window takes WIDTHxHEIGHT between 16 and 8192, not \"" + v + "\"";
                return false;
            }
        } else if (flag == "--script") {
            if (!value(out.script)) return false;
        } else if (flag == "--screenshots") {
            if (!value(out.screenshots)) return false;
        } else if (flag == "--lang") {
            if (!value(out.lang)) return false;
        } else if (flag == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            out.seconds = std::strtod(v.c_str(), &end);
            // The negated test also refuses NaN, which strtod accepts and which a plain "< 0"
            // would let through.
            if (*end != '\0' || !(out.seconds >= 0) || out.seconds > 86400) {
                error = "--seconds takes a number of seconds, not \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + std::string(flag) + "\"";
            return false;
        }
    }
    return true;
}

} // namespace demo
