// Reading the text table at start-up: 2,000 rows of eleven cells.
#include "content/CatalogueTables.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string TextTable(int rows)
{
    std::string csv;
    for (int id = 1; id <= rows; ++id) {
        csv += std::to_string(id);
        const char* columns[] = {
            "简体中文",          "繁體中文",           "Tap a cell to colour it#then the next",
            "Touchez une case",  "Tippe auf ein Feld", "Toca una casilla",
            "Toque numa célula", "Коснитесь клетки",   "セルをタップ",
            "셀을 탭하세요"};
        for (const char* c : columns) (csv += '|') += c;
        csv += '\n';
    }
    return csv;
}

void BM_ReadTextTable2000(benchmark::State& state)
{
    const std::string csv = TextTable(2000);
    for (auto _ : state) {
        catalogue::TextTable texts;
        catalogue::ReadTextTable(reinterpret_cast<const uint8_t*>(csv.data()), csv.size(), texts);
        benchmark::DoNotOptimize(texts.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
    state.counters["rows"] = 2000;
}
BENCHMARK(BM_ReadTextTable2000)->Unit(benchmark::kMicrosecond);

} // namespace
