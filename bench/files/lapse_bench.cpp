// The time-lapse of an 80 x 80 picture with 6,400 recorded fills to its GIF
// (replay, encoding, the file written), in the order a player colours
// (colour by colour, row by row) and in a random order, the worst case for
// the changed rectangles. Beside it, in the same run, `gifsicle -O3` made to
// optimise the same GIF: the ratio of our size to its, over each iteration
// (min, median and max), and its time.
#include "picture/LapseGif.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

picfile::PictureData Picture80()
{
    picfile::PictureData p;
    p.width = p.height = 80;
    for (int k = 0; k < 30; ++k) p.palette.push_back(0x102030u + uint32_t(k) * 0x070503u);
    p.cells.resize(80 * 80);
    uint32_t seed = 12345;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int patch = (x / 7 + y / 5 * 3) % 30;
            p.cells[size_t(y * 80 + x)] = uint8_t(1 + ((seed >> 24) < 50 ? (seed >> 8) % 30 : patch));
        }
    return p;
}

std::vector<picfile::LapseChange> Fills(const picfile::PictureData& p, bool random)
{
    std::vector<picfile::LapseChange> changes;
    for (int k = 1; k <= p.colorCount(); ++k)
        for (uint32_t i = 0; i < p.cells.size(); ++i)
            if (p.cells[i] == k) changes.push_back({i, uint8_t(k)});
    if (random) std::shuffle(changes.begin(), changes.end(), std::mt19937(7));
    return changes;
}

void BM_LapseGif80(benchmark::State& state)
{
    const picfile::PictureData p = Picture80();
    const auto changes = Fills(p, state.range(0) != 0);
    const std::string path = (std::filesystem::temp_directory_path() / "tintabel_bench_lapse.gif").string();
    const std::string optimised = path + ".O3.gif";
    picfile::LapseGifInfo info;
    std::vector<double> ratios;
    double gifsicleSeconds = 0;
    for (auto _ : state) {
        if (!picfile::WriteLapseGif(path, p, p.cells, changes, picfile::LapseGifDef{}, info))
            state.SkipWithError("not written");
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(("gifsicle -O3 '" + path + "' -o '" + optimised + "'").c_str());
        gifsicleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status == 0)
            ratios.push_back(double(std::filesystem::file_size(path)) /
                             double(std::filesystem::file_size(optimised)));
        state.ResumeTiming();
    }
    state.counters["frames"] = info.frames;
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    if (ratios.empty()) {
        state.counters["gifsicle_missing"] = 1;
    } else {
        std::sort(ratios.begin(), ratios.end());
        state.counters["gifsicle_bytes"] = double(std::filesystem::file_size(optimised));
        state.counters["gifsicle_ms"] = 1000 * gifsicleSeconds / double(ratios.size());
        state.counters["size_ratio_min"] = ratios.front();
        state.counters["size_ratio_median"] = ratios[ratios.size() / 2];
        state.counters["size_ratio_max"] = ratios.back();
    }
    std::filesystem::remove(path);
    std::filesystem::remove(optimised);
}
BENCHMARK(BM_LapseGif80)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
