// The works tab headless at 720 × 1280 with N works, each a 64 × 64 works
// image written by the board's own writer.
//
//   WorksTabOpen/N   from the tab's tap (the panel built, opened) to the end
//                    of its first headless frame, drawn; the texture cache
//                    emptied between runs, so every image decodes again.
//   WorksTabOpenCpu/N  the same with the frame up to the draw calls.
//   WorksFling/N     one frame (up to the draw calls) of a fling to the end of
//                    the list and back, 60 points a frame; counters: the
//                    median and worst frame, and the most live tile textures
//                    and tiles, which stay bounded by the view, not by N.
#include "tests/galleries/HomeRig.h"

#include "content/GameDB.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/MyWorksPanel.h"
#include "picture/WorksImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace hometest;

constexpr int kFirstId = 700001;

// A 64 × 64 picture in four colours, a third of its cells filled.
void WriteWorks(HomeRig& rig, int works)
{
    picfile::PictureData picture;
    picture.width = picture.height = 64;
    picture.palette = {0xD0021B, 0x417505, 0x155AAB, 0xE99100};
    picture.cells.resize(64 * 64);
    std::vector<uint8_t> fills(picture.cells.size());
    for (size_t i = 0; i < picture.cells.size(); ++i) {
        picture.cells[i] = uint8_t(1 + (i / 7 + i % 5) % 4);
        fills[i] = i % 3 == 0;
    }
    const fs::path dir = rig.writable / "myworks/myimage";
    fs::create_directories(dir);
    for (int k = 0; k < works; ++k) {
        const int id = kFirstId + k;
        picfile::SaveWorksImage((dir / (std::to_string(id) + ".png")).string(), picture, fills);
        GameDB::GetInstance()->ChangeImage(id, 64 * 64, 64 * 64 / 3);
    }
}

void WorksTabOpen(benchmark::State& state, bool draw)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, 1280);
    WriteWorks(rig, int(state.range(0)));
    te::Scene* scene = te::Director::instance().getRunningScene();
    te::Director::instance().getRenderer()->setSubmitEnabled(draw);
    for (auto _ : state) {
        MyWorksPanel* works = MyWorksPanel::create(&rig.host.navigator, &rig.fetch);
        scene->addChild(works, 5);
        works->open();
        rig.Frames(1);
        state.PauseTiming();
        works->removeFromParent();
        te::TextureCache::instance().removeUnusedTextures();
        state.ResumeTiming();
    }
    te::Director::instance().getRenderer()->setSubmitEnabled(true);
}

void WorksTabOpen(benchmark::State& state)
{
    WorksTabOpen(state, true);
}
void WorksTabOpenCpu(benchmark::State& state)
{
    WorksTabOpen(state, false);
}

void WorksFling(benchmark::State& state)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, 1280);
    WriteWorks(rig, int(state.range(0)));
    MyWorksPanel* works = MyWorksPanel::create(&rig.host.navigator, &rig.fetch);
    te::Director::instance().getRunningScene()->addChild(works, 5);
    works->open();
    rig.Frames(1);
    te::Director& director = te::Director::instance();
    director.getRenderer()->setSubmitEnabled(false);
    te::ui::ScrollView* view = works->GetView();
    const float bottom = view->getContentSize().height - view->getInnerContainerSize().height;
    float step = 60;
    std::vector<double> frames;
    size_t most = 0, mostTiles = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        te::Vec2 p = view->getInnerContainerPosition();
        p.y = std::clamp(p.y + step, bottom, 0.0f);
        view->setInnerContainerPosition(p);
        director.mainLoop(1.f / 60.f);
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (p.y >= 0 || p.y <= bottom) step = -step;
        most = std::max(most, te::TextureCache::instance().count());
        mostTiles = std::max(mostTiles, works->GetGrid()->liveTileCount());
    }
    director.getRenderer()->setSubmitEnabled(true);
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["worst_us"] = frames.back();
    state.counters["most_textures"] = double(most);
    state.counters["most_live_tiles"] = double(mostTiles);
}

} // namespace

BENCHMARK(WorksTabOpen)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(WorksTabOpenCpu)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(WorksFling)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
