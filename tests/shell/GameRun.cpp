#include "GameRun.h"
#include "support/Files.h"
#include "support/Scenario.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

int counter = 0;

} // namespace

fs::path GameBinary()
{
    return fs::path(TINTABEL_OUT_DIR) / "tintabel";
}
fs::path CliBinary()
{
    return fs::path(TINTABEL_OUT_DIR) / "tintabel-cli";
}

Running Spawn(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env, const fs::path& workDir)
{
    Running running;
    running.outFile = workDir / ("run-" + std::to_string(counter) + ".out");
    running.errFile = workDir / ("run-" + std::to_string(counter++) + ".err");

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) merged[k] = v;
    std::vector<std::string> envStore;
    for (const auto& [k, v] : merged) envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, running.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, running.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        running.pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    return running;
}

RunResult Finish(const Running& running, double timeoutSeconds)
{
    RunResult result;
    if (running.pid <= 0) {
        result.err = "the program did not start";
        return result;
    }
    // A safety net against a hung game, not a measurement.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t r = waitpid(running.pid, &status, WNOHANG);
        if (r == running.pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-running.pid, SIGKILL);
            waitpid(running.pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = testsupport::ReadFile(running.outFile);
    result.err = testsupport::ReadFile(running.errFile);
    return result;
}

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env, const fs::path& workDir, double timeoutSeconds)
{
    return Finish(Spawn(program, args, env, workDir), timeoutSeconds);
}

Sandbox::Sandbox()
{
    for (const fs::path& p : {writable(), shots(), pictures(), config() / "tintabel"})
        fs::create_directories(p);
}

Sandbox::~Sandbox()
{
    if (::testing::Test::HasFailure()) dir_.keep();
}

void Sandbox::seedTutorialShown() const
{
    RunResult r = cli({"db", "seed", writable().string(), "--tutorial-shown", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
}

fs::path Sandbox::writeScript(const std::string& name, const std::string& text) const
{
    fs::path p = root_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

void Sandbox::writeConfig(const std::string& text) const
{
    std::ofstream(config() / "tintabel" / "tintabel.conf", std::ios::binary) << text;
}

Running Sandbox::startGame(std::vector<std::string> args) const
{
    auto has = [&](const std::string& flag) {
        return std::find(args.begin(), args.end(), flag) != args.end();
    };
    if (!has("--writable")) args.insert(args.end(), {"--writable", writable().string()});
    if (!has("--screenshots")) args.insert(args.end(), {"--screenshots", shots().string()});
    const std::map<std::string, std::string> env = {
        {"XDG_CONFIG_HOME", config().string()},
        {"XDG_DATA_HOME", (root_ / "data").string()},
        {"XDG_PICTURES_DIR", pictures().string()},
        {"LANG", "en_US.UTF-8"},
        {"LC_ALL", ""},
        {"LC_MESSAGES", ""},
    };
    return Spawn(GameBinary().string(), args, env, root_);
}

RunResult Sandbox::game(std::vector<std::string> args, double timeoutSeconds) const
{
    return Finish(startGame(std::move(args)), timeoutSeconds);
}

std::vector<std::string> Sandbox::scenario(const std::string& name) const
{
    testsupport::Scenario s;
    std::string error;
    if (!testsupport::LoadScenario(name, s, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    if (!s.seed.empty()) {
        std::vector<std::string> seed = {"db", "seed", writable().string()};
        seed.insert(seed.end(), s.seed.begin(), s.seed.end());
        const RunResult r = cli(seed);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    if (!fs::exists(config() / "tintabel" / "tintabel.conf"))
        writeConfig("documents-dir = " + documents().string() + "\n");
    std::vector<std::string> args = {"--headless", "--script", s.script.string()};
    args.insert(args.end(), s.game.begin(), s.game.end());
    return args;
}

RunResult Sandbox::cli(const std::vector<std::string>& args) const
{
    return Run(CliBinary().string(), args, {}, root_, 60);
}

std::vector<std::string> Sandbox::hostCalls() const
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::ReadFile(writable() / "host_calls.jsonl"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool LoadShot(const fs::path& path, te::Image& out)
{
    std::string bytes = testsupport::ReadFile(path);
    return !bytes.empty() &&
           te::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, path.string());
}

const uint8_t* View::at(float dx, float dy) const
{
    int x = std::clamp(int(dx * scale), 0, image.width - 1);
    int y = std::clamp(int((designHeight - dy) * scale), 0, image.height - 1);
    return image.pixel(x, y);
}

const uint8_t* View::darkest(float x0, float y0, float x1, float y1) const
{
    const uint8_t* best = nullptr;
    int bestSum = 1 << 30;
    for (float y = y0; y <= y1; y += 1.0f / scale)
        for (float x = x0; x <= x1; x += 1.0f / scale) {
            const uint8_t* p = at(x, y);
            int sum = p[0] + p[1] + p[2];
            if (sum < bestSum) bestSum = sum, best = p;
        }
    return best;
}

int View::maxChroma(float x0, float y0, float x1, float y1) const
{
    int best = 0;
    for (float y = y0; y <= y1; y += 1.0f / scale)
        for (float x = x0; x <= x1; x += 1.0f / scale) {
            const uint8_t* p = at(x, y);
            best = std::max(best, std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
        }
    return best;
}

bool Near(const uint8_t* px, int r, int g, int b, int tolerance)
{
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance &&
           std::abs(px[2] - b) <= tolerance;
}

} // namespace e2e
