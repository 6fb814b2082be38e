// A scenario played as a whole session, headless, in this process: the game
// from its start screen to the script's last line, each frame timed on the
// wall clock. The counters give the distribution a player would feel:
// frames, and the min, median, 95th percentile and max frame time in ms.
// A shot only saves a PNG for the reader of a run; here it is a plain frame.
#include "engine/backend/Application.h"
#include "engine/backend/Script.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "shell/AppLifecycle.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool Seed(const testsupport::Scenario& s, const std::string& writable)
{
    if (s.seed.empty()) return true;
    std::string command =
        Quoted(std::string(TINTABEL_OUT_DIR) + "/tintabel-cli") + " db seed " + Quoted(writable);
    for (const std::string& word : s.seed) command += " " + Quoted(word);
    return std::system((command + " >/dev/null").c_str()) == 0;
}

// The window size is the one game argument a session in this process can take;
// the others are the desktop host's.
bool WindowOf(const testsupport::Scenario& s, int& width, int& height, std::string& error)
{
    for (size_t i = 0; i < s.game.size(); ++i) {
        if (s.game[i] == "--window" && i + 1 < s.game.size() &&
            std::sscanf(s.game[i + 1].c_str(), "%dx%d", &width, &height) == 2) {
            ++i;
            continue;
        }
        error = s.name + " needs the desktop host for " + s.game[i];
        return false;
    }
    return true;
}

double Percentile(const std::vector<double>& sorted, double p)
{
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5))];
}

void BM_ScenarioSession(benchmark::State& state, const char* name)
{
    testsupport::Scenario scenario;
    std::string error;
    int width = 720, height = 1280;
    std::vector<te::ScriptCommand> commands;
    te::ScriptError scriptError;
    if (!testsupport::LoadScenario(name, scenario, error) || !WindowOf(scenario, width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!te::loadScriptFile(scenario.script.string(), commands, scriptError)) {
        state.SkipWithError(scriptError.text().c_str());
        return;
    }
    for (te::ScriptCommand& c : commands)
        if (c.kind == te::ScriptCommand::Kind::Shot) {
            c.kind = te::ScriptCommand::Kind::Wait;
            c.seconds = 1.0f / 60.0f;
        }

    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempDir writable("bench-scenario");
        if (!Seed(scenario, writable.path())) {
            state.SkipWithError("tintabel-cli db seed failed");
            break;
        }
        te::HeadlessSession session(width, height);
        if (!session.ok()) {
            state.SkipWithError("no headless backend");
            break;
        }
        te::FileUtils::instance().setWritablePath(writable.path());
        session.script().queue(commands);
        if (!AppDidFinishLaunching({{std::string(TINTABEL_OUT_DIR) + "/"}, ""})) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.ResumeTiming();
        while (!session.script().finished() && !session.script().failed()) {
            const auto start = std::chrono::steady_clock::now();
            session.step(1);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        const bool failed = session.script().failed();
        if (failed) error = session.script().error().text();
        AppWillTerminate();
        te::Director::instance().reset();
        te::MainThreadQueue::instance().clear();
        te::FileUtils::instance().clearPathCache();
        state.ResumeTiming();
        if (failed) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = double(frames.size());
    state.counters["frame_min_ms"] = frames.front();
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p95_ms"] = Percentile(frames, 0.95);
    state.counters["frame_max_ms"] = frames.back();
}

// The editor's session: the make tab, strokes, fills, a stamp, the preview and the save.
BENCHMARK_CAPTURE(BM_ScenarioSession, editor, "editor")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
