// Exporting a 50 × 50 picture to its 1000 × 1000 shared PNG: the render into
// the off-screen target and the PNG written through a temporary file, headless.
#include "dialogs/ShareExport.h"
#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTarget.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void BM_ExportShare50(benchmark::State& state)
{
    te::HeadlessSession session(720, 1280);
    if (!session.ok()) {
        state.SkipWithError("no headless backend");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("tintabel-bench-share-" + std::to_string(getpid()));
    fs::create_directories(dir);
    te::FileUtils::instance().setWritablePath(dir.string() + "/");
    std::vector<uint8_t> rgba(50 * 50 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i % 4 == 3) ? 255 : uint8_t(i * 29);
    te::RefPtr<te::Texture> texture(te::Texture::createFromRGBA(rgba.data(), 50, 50));
    for (auto _ : state) {
        te::RefPtr<te::RenderTarget> target(RenderSharePicture(texture.get()));
        if (!target || !target->saveToFile("share_tmp.png", false, nullptr)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    te::MainThreadQueue::instance().clear();
    fs::remove_all(dir);
}

} // namespace

BENCHMARK(BM_ExportShare50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
