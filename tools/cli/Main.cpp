// tintabel-cli: finds the command named by the first two words, checks its
// operands and options, and runs it.
#include "Command.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: tintabel-cli GROUP VERB [OPERANDS] [OPTIONS]\n\ncommands:\n");
    for (const cli::Command* c : cli::AllCommands()) {
        std::string line = c->group + " " + c->verb;
        if (!c->operands.empty()) line += " " + c->operands;
        for (const auto& f : c->flags) line += " [" + f + "]";
        for (const auto& o : c->options) line += " [" + o + " VALUE]";
        std::fprintf(out, "  %s\n      %s\n", line.c_str(), c->summary.c_str());
    }
    std::fprintf(out, "\nResults are JSON on stdout; errors are one line on stderr with exit status 1;\n"
                      "a malformed command line exits with status 2.\n");
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return cli::UsageError("no command given");
    // "--" ends the options, so a file may be called "--help".
    const auto optionsEnd = std::find(args.begin(), args.end(), std::string("--"));
    if (std::find(args.begin(), optionsEnd, std::string("--help")) != optionsEnd ||
        std::find(args.begin(), optionsEnd, std::string("-h")) != optionsEnd) {
        PrintUsage(stdout);
        return cli::kOk;
    }
    if (args.size() < 2) return cli::UsageError("no command given for group '" + args[0] + "'");

    const cli::Command* command = nullptr;
    for (const cli::Command* c : cli::AllCommands())
        if (c->group == args[0] && c->verb == args[1]) command = c;
    if (command == nullptr) return cli::UsageError("unknown command '" + args[0] + " " + args[1] + "'");

    cli::Invocation in;
    bool operandsOnly = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!operandsOnly && a == "--") {
            operandsOnly = true;
        } else if (!operandsOnly && a.size() > 1 && a[0] == '-') {
            if (Contains(command->flags, a)) {
                in.flags.push_back(a);
            } else if (Contains(command->options, a)) {
                if (i + 1 >= args.size()) return cli::UsageError("option " + a + " needs a value");
                in.options[a] = args[++i];
            } else {
                return cli::UsageError("unknown option " + a + " for '" + command->group + " " +
                                       command->verb + "'");
            }
        } else {
            in.operands.push_back(a);
        }
    }
    const int count = static_cast<int>(in.operands.size());
    if (count < command->minOperands || count > command->maxOperands)
        return cli::UsageError("usage: tintabel-cli " + command->group + " " + command->verb + " " +
                               command->operands);
    cli::CaptureLog();
    return command->run(in);
}
