// A backup of 2,000 works (works file, works image, time-lapse each, the
// database) exported and restored, beside `zip -r` and `unzip` of the same
// folder in the same run.
#include "backup/BackupExport.h"
#include "backup/BackupRestore.h"
#include "content/GameDB.h"
#include "content/WritableLock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, size_t n, uint32_t seed)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Mostly runs, as fills and small PNGs are.
        bytes[i] = char((seed >> 28) < 3 ? seed >> 20 : i / 64);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Folder
{
    fs::path root = fs::temp_directory_path() / ("tintabel_bench_backup_" + std::to_string(::getpid()));
    fs::path player = root / "player";
    Folder()
    {
        fs::remove_all(root);
        fs::create_directories(player / "myworks/mydata");
        fs::create_directories(player / "myworks/myimage");
        GameDB db(player.string());
        for (int id = 1; id <= 2000; ++id) {
            db.ChangeImage(id, 2500, id % 2500);
            Put(player / "myworks/mydata" / (std::to_string(id) + ".zb"), 2500, uint32_t(id));
            Put(player / "myworks/myimage" / (std::to_string(id) + ".png"), 900, uint32_t(id) * 7);
            Put(player / "myworks/mydata" / (std::to_string(id) + ".lapse"), 4000, uint32_t(id) * 13);
        }
        db.Save();
        db.SaveSetting();
    }
    ~Folder() { fs::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

void BM_BackupExport2000(benchmark::State& state)
{
    Folder& f = TheFolder();
    backup::BackupFigures figures;
    std::string error;
    for (auto _ : state)
        if (!backup::ExportBackup(f.player.string(), (f.root / "b.zip").string(), figures, error))
            state.SkipWithError(error.c_str());
    state.counters["files"] = figures.files;
    state.counters["zipBytes"] = double(fs::file_size(f.root / "b.zip"));
}
BENCHMARK(BM_BackupExport2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackupRestore2000(benchmark::State& state)
{
    Folder& f = TheFolder();
    backup::BackupFigures figures;
    std::string error;
    if (!backup::ExportBackup(f.player.string(), (f.root / "b.zip").string(), figures, error))
        state.SkipWithError(error.c_str());
    for (auto _ : state) {
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        if (!backup::RestoreBackup((f.root / "b.zip").string(), (f.root / "restored").string(), lock, result,
                                   refusal))
            state.SkipWithError(refusal.Line().c_str());
        state.PauseTiming();
        fs::remove_all(result.keptAs);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BackupRestore2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZipR2000(benchmark::State& state)
{
    Folder& f = TheFolder();
    const std::string cmd = "cd '" + f.player.string() + "' && zip -q -r '" + (f.root / "z.zip").string() +
                            "' game.dat setting.data myworks";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(f.root / "z.zip");
        state.ResumeTiming();
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("zip failed");
    }
}
BENCHMARK(BM_ZipR2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Unzip2000(benchmark::State& state)
{
    Folder& f = TheFolder();
    const std::string make = "cd '" + f.player.string() + "' && zip -q -r '" + (f.root / "u.zip").string() +
                             "' game.dat setting.data myworks";
    if (std::system(make.c_str()) != 0) state.SkipWithError("zip failed");
    const std::string cmd =
        "unzip -q -o '" + (f.root / "u.zip").string() + "' -d '" + (f.root / "unzipped").string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(f.root / "unzipped");
        state.ResumeTiming();
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_Unzip2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
