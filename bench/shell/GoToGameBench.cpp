// The step from the start screen to the game: the game scene built over a
// player with 2,000 works and the full catalogue, its init, and its first
// frame, headless at 720 × 1280.
#include "HeadlessGame.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "shell/Game.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

void SeedPlayer(const fs::path& dir)
{
    GameDB db(dir.string());
    db.tutorialShown = 1;
    for (int i = 0; i < 2000; ++i) db.ChangeImage(60001 + i, 1024, i % 1024);
    db.Save();
}

// coldDatabase: the player database is read inside the measured step too
// (in the game the start screen has read it three seconds earlier).
void GoToGame(benchmark::State& state, bool coldDatabase)
{
    const testsupport::TempDir scratch("bench-shell");
    const fs::path writable = scratch.dir();
    SeedPlayer(writable);
    HeadlessGame headless(writable);
    if (!headless.ok()) {
        state.SkipWithError("no headless backend");
        return;
    }
    te::FileUtils& files = te::FileUtils::instance();

    for (auto _ : state) {
        Game* game = te::createAutoreleased<Game>();
        if (!game) {
            state.SkipWithError("the game scene could not be built");
            break;
        }
        te::Director::instance().runWithScene(game->GetScene());
        headless.session().step(1);
        state.PauseTiming();
        te::Director::instance().reset();
        te::MainThreadQueue::instance().clear();
        GameConfig::DestroyInstance();
        if (coldDatabase) GameDB::DestroyInstance();
        files.clearPathCache();
        state.ResumeTiming();
    }
}
void BM_GoToGame(benchmark::State& state)
{
    GoToGame(state, false);
}
void BM_GoToGameReadingTheDatabase(benchmark::State& state)
{
    GoToGame(state, true);
}
BENCHMARK(BM_GoToGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GoToGameReadingTheDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
