// Serving a file from the resource pack: one CRC-32 over the name, one hash
// look-up and one copy, in a pack of a few hundred files.
#include "pack/PackBuilder.h"
#include "pack/ResourcePack.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const ResourcePack& BenchPack()
{
    static ResourcePack pack = [] {
        std::vector<PackFile> files;
        for (int i = 0; i < 500; ++i) {
            PackFile f;
            f.name = "thumbnail/" + std::to_string(10000 + i) + ".png";
            f.bytes = {137, 80, 78, 71, 13, 10, 26, 10};
            f.bytes.resize(10 * 1024 + 8, uint8_t(i));
            files.push_back(std::move(f));
        }
        files.push_back({"res/layout.csb", std::vector<uint8_t>(10 * 1024, 7)});
        std::vector<uint8_t> bytes;
        std::string error;
        ResourcePack p;
        if (BuildPack(files, bytes, error)) p.loadFile(bytes.data(), bytes.size());
        return p;
    }();
    return pack;
}

void BM_ServePng10KiB(benchmark::State& state)
{
    const ResourcePack& pack = BenchPack();
    const std::string name = "thumbnail/10250.png";
    for (auto _ : state) benchmark::DoNotOptimize(pack.read(name));
    state.SetBytesProcessed(int64_t(state.iterations()) * 10 * 1024);
}
BENCHMARK(BM_ServePng10KiB);

void BM_Serve10KiB(benchmark::State& state)
{
    const ResourcePack& pack = BenchPack();
    const std::string name = "res/layout.csb";
    for (auto _ : state) benchmark::DoNotOptimize(pack.read(name));
    state.SetBytesProcessed(int64_t(state.iterations()) * 10 * 1024);
}
BENCHMARK(BM_Serve10KiB);

void BM_LookupMiss(benchmark::State& state)
{
    const ResourcePack& pack = BenchPack();
    const std::string name = "download/thumbnail/10250.png";
    for (auto _ : state) benchmark::DoNotOptimize(pack.contains(name));
}
BENCHMARK(BM_LookupMiss);

} // namespace
