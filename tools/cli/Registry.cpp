#include "Command.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace cli {
namespace {
// A function-local list, so registrars in other files may run in any order.
std::vector<std::unique_ptr<Command>>& Commands()
{
    static std::vector<std::unique_ptr<Command>> commands;
    return commands;
}
std::string lastLogLine;
} // namespace

bool Invocation::hasFlag(const std::string& name) const
{
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::string Invocation::option(const std::string& name, const std::string& fallback) const
{
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

Registrar::Registrar(Command command)
{
    Commands().push_back(std::make_unique<Command>(std::move(command)));
}

std::vector<const Command*> AllCommands()
{
    std::vector<const Command*> all;
    for (const auto& c : Commands()) all.push_back(c.get());
    std::sort(all.begin(), all.end(), [](const Command* a, const Command* b) {
        return a->group != b->group ? a->group < b->group : a->verb < b->verb;
    });
    return all;
}

int Fail(const std::string& message)
{
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "tintabel-cli: %s\n", line.c_str());
    return kFailed;
}

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "tintabel-cli: %s (see tintabel-cli --help)\n", message.c_str());
    return kUsage;
}

void CaptureLog()
{
    te::setLogSink([](const std::string& line) {
        lastLogLine = line;
        while (!lastLogLine.empty() && lastLogLine.back() == '\n') lastLogLine.pop_back();
    });
}

std::string LastLogLine()
{
    return lastLogLine;
}

} // namespace cli
