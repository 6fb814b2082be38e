// The game's memory as a player plays one picture after another: the game
// scene headless at 720 × 1280 over the packaged catalogue; each of its ten
// largest pictures is opened from the home gallery, zoomed in, one cell
// painted, and left with the back button, the galleries then redrawing its
// tile. Counters: heap in use in MiB (every malloc'd byte, SDL's copies of
// the textures included) after the first picture, after the tenth, and the
// growth between; the process's resident size at both; and the textures the
// cache holds at both.
#include "HeadlessGame.h"
#include "board/DrawPanel.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "shell/Game.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / double(1 << 20);
}

double HeapMiB()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / double(1 << 20);
}

// The largest catalogue pictures whose files ship in the pack, largest first:
// what a picture leaves behind grows with its size.
std::vector<int> PlayablePictures(size_t count)
{
    std::vector<std::pair<int, int>> bySize; // (cells, id)
    const std::string writable = te::FileUtils::instance().writablePath();
    for (const auto& [type, pictures] : GameConfig::GetInstance()->GetImagesByType())
        for (const Image_s& p : pictures) {
            const int id = p.imageId;
            picfile::PictureData picture;
            if (picfile::LoadPictureFile(picfile::PictureDataName(id, false, writable),
                                         picfile::Envelope::Catalogue, picture))
                bySize.emplace_back(picture.width * picture.height, id);
        }
    std::sort(bySize.begin(), bySize.end(), [](auto a, auto b) { return a > b; });
    bySize.erase(std::unique(bySize.begin(), bySize.end()), bySize.end());
    std::vector<int> ids;
    for (size_t k = 0; k < bySize.size() && ids.size() < count; ++k) ids.push_back(bySize[k].second);
    return ids;
}

// Opens the picture, paints its first numbered cell and goes back.
bool Play(te::HeadlessSession& session, Game& game, int id)
{
    game.ShowDrawPanel(id, false);
    session.step(40);
    DrawPanel* board = game.GetDrawPanel();
    if (!board) return false;
    // Zoomed in, as a player paints, for a few frames.
    board->GetBoardNode()->setScale(0.5f);
    board->OnScaling(0.5f);
    session.step(5);
    board->SetTile(te::Vec2(25, 25));
    board->OnBtnBack();
    session.step(60);
    return game.GetDrawPanel() == nullptr;
}

void BM_MemoryAfterPictures(benchmark::State& state)
{
    const testsupport::TempDir scratch("bench-memory");
    const fs::path writable = scratch.dir();
    {
        GameDB db(writable.string());
        db.tutorialShown = 1;
        db.Save();
    }
    HeadlessGame headless(writable);
    if (!headless.ok()) {
        state.SkipWithError("no headless backend");
        return;
    }
    te::HeadlessSession& session = headless.session();
    Game* game = te::createAutoreleased<Game>();
    if (!game) {
        state.SkipWithError("the game scene could not be built");
        return;
    }
    te::Director::instance().runWithScene(game->GetScene());
    session.step(30);
    const std::vector<int> ids = PlayablePictures(size_t(state.range(0)));
    if (ids.size() < size_t(state.range(0))) {
        state.SkipWithError("too few pictures in the pack");
        return;
    }
    double afterOne = 0, afterAll = 0, residentAfterOne = 0, residentAfterAll = 0;
    size_t texturesAfterOne = 0, texturesAfterAll = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < ids.size(); ++k) {
            if (!Play(session, *game, ids[k])) {
                state.SkipWithError("a picture did not open and close");
                break;
            }
            if (k == 0) {
                afterOne = HeapMiB();
                residentAfterOne = ResidentMiB();
                texturesAfterOne = te::TextureCache::instance().count();
            }
        }
        afterAll = HeapMiB();
        residentAfterAll = ResidentMiB();
        texturesAfterAll = te::TextureCache::instance().count();
    }
    state.counters["heap_after_1_MiB"] = afterOne;
    state.counters["heap_after_all_MiB"] = afterAll;
    state.counters["growth_MiB"] = afterAll - afterOne;
    state.counters["resident_after_1_MiB"] = residentAfterOne;
    state.counters["resident_after_all_MiB"] = residentAfterAll;
    state.counters["textures_after_1"] = double(texturesAfterOne);
    state.counters["textures_after_all"] = double(texturesAfterAll);
}

} // namespace

BENCHMARK(BM_MemoryAfterPictures)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
