// Reading an 80 x 80 catalogue picture, and saving and loading a "game.dat"
// of 2,000 works.
#include "content/GameDB.h"
#include "picture/PictureFile.h"
#include "picture/WorksFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <xxhash.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

picfile::PictureData Picture80()
{
    picfile::PictureData p;
    p.width = p.height = 80;
    for (int k = 0; k < 30; ++k) p.palette.push_back(uint32_t(k) * 0x070503u);
    p.cells.resize(80 * 80);
    // Patches of colour with speckled edges, as a quantised picture has, so the
    // stream is neither trivial nor random.
    uint32_t seed = 12345;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int patch = (x / 7 + y / 5 * 3) % 31;
            p.cells[size_t(y * 80 + x)] = uint8_t((seed >> 24) < 50 ? (seed >> 8) % 31 : patch);
        }
    return p;
}

void ReadCatalogueFromMemory(benchmark::State& state)
{
    const auto file = picfile::EncodePicture(Picture80(), picfile::Envelope::Catalogue);
    picfile::PictureData check;
    if (!picfile::ReadCatalogue(file.data(), file.size(), check))
        state.SkipWithError("picture does not read");
    for (auto _ : state) {
        picfile::PictureData pic;
        benchmark::DoNotOptimize(picfile::ReadCatalogue(file.data(), file.size(), pic));
        benchmark::DoNotOptimize(pic.cells.data());
    }
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(ReadCatalogueFromMemory);

void LoadCatalogueAndWorksFromDisk(benchmark::State& state)
{
    const testsupport::TempDir scratch("bench-files");
    const std::string dir = scratch.path();
    const auto pic = Picture80();
    picfile::SavePictureFile(dir + "1.zb", pic, picfile::Envelope::Catalogue);
    picfile::SaveWorksFile(dir + "1.works", std::vector<uint8_t>(pic.cells.begin(), pic.cells.end()));
    for (auto _ : state) {
        picfile::PictureData read;
        benchmark::DoNotOptimize(picfile::LoadPictureFile(dir + "1.zb", picfile::Envelope::Catalogue, read));
        benchmark::DoNotOptimize(picfile::LoadWorksFile(dir + "1.works", read).data());
    }
}
BENCHMARK(LoadCatalogueAndWorksFromDisk);

void FillWorks(GameDB& db, int count)
{
    for (int i = 0; i < count; ++i) db.ChangeImage(10000 + i, 1000 + i, i % 1200);
    for (int i = 0; i < 50; ++i) db.UnlockImage(60000 + i);
}

void SaveGameData2000(benchmark::State& state)
{
    const testsupport::TempDir scratch("bench-files");
    const std::string dir = scratch.path();
    GameDB db(dir);
    FillWorks(db, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(db.Save());
}
BENCHMARK(SaveGameData2000)->Unit(benchmark::kMicrosecond);

void EncodeGameData2000(benchmark::State& state)
{
    GameDB db("/nonexistent-tintabel-bench/");
    FillWorks(db, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(db.EncodeGameData().data());
}
BENCHMARK(EncodeGameData2000)->Unit(benchmark::kMicrosecond);

void LoadGameData2000(benchmark::State& state)
{
    const testsupport::TempDir scratch("bench-files");
    const std::string dir = scratch.path();
    {
        GameDB db(dir);
        FillWorks(db, 2000);
        db.Save();
    }
    for (auto _ : state) {
        GameDB db(dir);
        benchmark::DoNotOptimize(db.GetWorksList().data());
    }
}
BENCHMARK(LoadGameData2000)->Unit(benchmark::kMicrosecond);

void ChangeImageAcross2000(benchmark::State& state)
{
    // The board's save path: a look-up and move to the front in a long list.
    GameDB db("/nonexistent-tintabel-bench/");
    FillWorks(db, 2000);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(db.ChangeImage(10000 + (i++ % 2000), 1000, 10));
}
BENCHMARK(ChangeImageAcross2000);

// "game.dat" at the most works and ids the lists take (the reader's bound):
// loading it, and saving it again.
std::vector<uint8_t> GameDataAtTheBound()
{
    std::vector<uint8_t> out(GameDB::kMaxGameDataBytes);
    int at = 0;
    auto put = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) out[size_t(at++)] = uint8_t(uint32_t(v) >> (8 * i));
    };
    put(16);
    for (int i = 0; i < 4; ++i) put(0);
    put(GameDB::kMaxWorks);
    put(16);
    for (int i = 0; i < GameDB::kMaxWorks; ++i) {
        put(100000 + i);
        put(1000);
        put(i % 1200);
        put(0);
    }
    put(GameDB::kMaxUnlockedIds);
    for (int i = 0; i < GameDB::kMaxUnlockedIds; ++i) put(i + 1);
    put(int32_t(XXH32(out.data(), size_t(at), 0)));
    return out;
}

void GameDataAtTheBound(benchmark::State& state, bool save)
{
    const testsupport::TempDir scratch("bench-files");
    const std::string dir = scratch.path();
    const std::vector<uint8_t> bytes = GameDataAtTheBound();
    if (std::FILE* f = std::fopen((scratch / "game.dat").c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    size_t works = 0;
    if (save) {
        GameDB db(dir);
        works = db.GetWorksList().size();
        for (auto _ : state) benchmark::DoNotOptimize(db.Save());
    } else {
        for (auto _ : state) {
            GameDB db(dir);
            works = db.GetWorksList().size();
            benchmark::DoNotOptimize(db.GetWorksList().data());
        }
    }
    if (works != size_t(GameDB::kMaxWorks)) state.SkipWithError("the file at the bound did not load whole");
    state.counters["works"] = double(works);
    state.counters["bytes"] = double(bytes.size());
}

void LoadGameDataAtTheBound(benchmark::State& state)
{
    GameDataAtTheBound(state, false);
}
BENCHMARK(LoadGameDataAtTheBound)->Unit(benchmark::kMillisecond);

void SaveGameDataAtTheBound(benchmark::State& state)
{
    GameDataAtTheBound(state, true);
}
BENCHMARK(SaveGameDataAtTheBound)->Unit(benchmark::kMillisecond);

} // namespace
