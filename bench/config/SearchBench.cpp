// Search as the player types: one query per keystroke over the whole built
// catalogue (every picture's name and its type title), in four languages.
#include "content/GameConfig.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The prefixes a player's keystrokes make of a query, whole characters each.
std::vector<std::string> Keystrokes(const std::string& query)
{
    std::vector<std::string> out;
    for (size_t i = 1; i <= query.size(); ++i)
        if (i == query.size() || (static_cast<unsigned char>(query[i]) & 0xC0) != 0x80)
            out.push_back(query.substr(0, i));
    return out;
}

void Search(benchmark::State& state, int language, const std::string& query)
{
    te::FileUtils::instance().setSearchPaths({std::string(TINTABEL_STAGE_DIR) + "/pack"});
    GameConfig config("", language);
    config.LoadImagesTypeCnf();
    config.LoadImagesCnf(false);
    const PictureSearch search = config.MakePictureSearch();
    if (search.size() == 0) {
        state.SkipWithError("no catalogue: build the content first");
        return;
    }
    const std::vector<std::string> keys = Keystrokes(query);
    std::vector<int> found;
    size_t k = 0;
    for (auto _ : state) {
        search.Find(keys[k], found);
        benchmark::DoNotOptimize(found.data());
        k = (k + 1) % keys.size();
    }
    state.counters["pictures"] = double(search.size());
}

BENCHMARK_CAPTURE(Search, english_cat_face, 0, std::string("cat face"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, french_tete_de_chat, 2, std::string("tête de chat"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, chinese_cat_face, 1, std::string("猫脸"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, russian_cat_face, 7, std::string("морда кошка"))->Unit(benchmark::kMicrosecond);

} // namespace
