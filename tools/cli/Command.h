// The command registry of tintabel-cli. Each command group lives in its own
// source file and registers its commands with a static Registrar:
//
//   static int RunSheet(const cli::Invocation& in) { ... return cli::kOk; }
//   static cli::Registrar sheet({.group = "catalogue", .verb = "sheet",
//                                .operands = "RES_DIR OUT.png",
//                                .summary = "draws every catalogue picture on one sheet",
//                                .minOperands = 2, .maxOperands = 2, .run = RunSheet});
//
// The main program checks the operand count and the options before it calls
// run, so a handler only sees well-formed invocations.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cli {

enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

struct Invocation
{
    std::vector<std::string> operands;
    // Flags that were given ("--photo").
    std::vector<std::string> flags;
    // Options with a value ("--writable" → "DIR").
    std::map<std::string, std::string> options;

    bool hasFlag(const std::string& name) const;
    // The option's value, or fallback when it was not given.
    std::string option(const std::string& name, const std::string& fallback = "") const;
    bool hasOption(const std::string& name) const { return options.count(name) != 0; }
};

struct Command
{
    // Every member has a default, so a registrar names only what it needs.
    std::string group = {};    // "picture"
    std::string verb = {};     // "info"
    std::string operands = {}; // "FILE" — shown in the usage text
    std::string summary = {};  // one line for --help
    int minOperands = 0;
    int maxOperands = 0;
    std::vector<std::string> flags = {};   // accepted flags without a value, with their dashes
    std::vector<std::string> options = {}; // accepted options taking one value, with their dashes
    int (*run)(const Invocation&) = nullptr;
};

struct Registrar
{
    explicit Registrar(Command command);
};

// Every registered command, sorted by group and verb.
std::vector<const Command*> AllCommands();

// Prints "tintabel-cli: message" as one line on stderr and answers kFailed.
int Fail(const std::string& message);
// The same for a malformed command line, pointing at --help; answers kUsage.
int UsageError(const std::string& message);

// The engine's log lines are kept, not printed, so that a failure stays one
// line: the last one names the reason a reader gave up.
void CaptureLog();
std::string LastLogLine();

} // namespace cli
