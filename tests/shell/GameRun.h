// Runs the real tintabel and tintabel-cli binaries the way a player or a
// script would: arguments without a shell, a private config and pictures
// folder, captured output, and a writable directory of its own.
#pragma once

#include "engine/render/Image.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult
{
    int status = -1; // exit status; -1 when it did not end by itself
    std::string out, err;
};

// A started program: wait for it, or signal it first.
struct Running
{
    pid_t pid = -1;
    fs::path outFile, errFile;
};

class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    const fs::path& root() const { return root_; }
    fs::path writable() const { return root_ / "writable"; }
    fs::path shots() const { return root_ / "shots"; }
    fs::path pictures() const { return root_ / "pictures"; }
    fs::path config() const { return root_ / "config"; }

    // A writable directory whose player has seen the tutorial.
    void seedTutorialShown() const;
    fs::path writeScript(const std::string& name, const std::string& text) const;
    void writeConfig(const std::string& text) const;

    // tintabel with `args`; the writable directory and screenshots are added
    // unless the arguments name their own. A run ends on its own; the limit
    // only stops a hung one, and a sanitizer build on a busy two-core machine
    // needs room.
    RunResult game(std::vector<std::string> args, double timeoutSeconds = 180) const;
    Running startGame(std::vector<std::string> args) const;
    RunResult cli(const std::vector<std::string>& args) const;

    // The game's arguments that play scenarios/NAME.txt headless; the writable
    // folder is seeded as the scenario asks, and backups go to documents().
    std::vector<std::string> scenario(const std::string& name) const;
    fs::path documents() const { return root_ / "documents"; }

    // host_calls.jsonl, one string per line.
    std::vector<std::string> hostCalls() const;

private:
    testsupport::TempDir dir_{"e2e"};
    fs::path root_ = dir_.dir();
};

Running Spawn(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env, const fs::path& workDir);
RunResult Finish(const Running& running, double timeoutSeconds);

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env, const fs::path& workDir, double timeoutSeconds);

fs::path GameBinary();
fs::path CliBinary();

bool LoadShot(const fs::path& path, te::Image& out);

// Pixel tests on design-point boxes of a shot.
struct View
{
    const te::Image& image;
    float scale;        // window pixels per design point
    float designHeight; // to turn y-up design points into rows
    const uint8_t* at(float dx, float dy) const;
    // The pixel of the box with the lowest r + g + b.
    const uint8_t* darkest(float x0, float y0, float x1, float y1) const;
    // The largest max(r, g, b) - min(r, g, b) in the box.
    int maxChroma(float x0, float y0, float x1, float y1) const;
};

bool Near(const uint8_t* px, int r, int g, int b, int tolerance);

} // namespace e2e
