// The home gallery headless at 720 × 1280 over a generated catalogue of N
// pictures in 12 types (every other type two rows), every picture's files on
// disk.
//
//   HomeScrollFrame/N    the engine's frame up to the draw calls (nothing sent
//                        to SDL) while the page and every strip move 3 points
//                        a frame, mid-scroll: the panel's and the grids'
//                        following, updates, traversal and vertex building.
//   HomeHeadlessFrame/N  the same frame drawn by SDL's software renderer.
//   HomeRingsScrollFrame/N, HomeRingsHeadlessFrame/N
//                        the same two frames with every other picture
//                        started, so half the tiles wear a progress ring.
//   HomeFling/N          one frame of a fling through the page and every
//                        strip; counters: live tile textures and tiles, which
//                        stay bounded by the view, not by N.
//   HomeBuildStrip       one two-row strip's first four columns built again.
#include "tests/galleries/HomeRig.h"

#include "content/GameDB.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/MainPanel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace hometest;

Catalogue Generated(int pictures)
{
    Catalogue c;
    const int types = 12, per = pictures / types;
    for (int t = 1; t <= types; ++t) {
        c.types.push_back(std::to_string(t) + ",50" + std::to_string(t % 10) + ",Type" + std::to_string(t) +
                          "," + std::to_string(t % 2 ? 2 : 1));
        for (int k = 1; k <= per; ++k) c.pictures[t].push_back(t * 10000 + 5000 + k);
    }
    return c;
}

void MoveAll(HomeRig& rig, float step)
{
    te::ui::ScrollView* page = rig.panel->GetPage();
    te::Vec2 p = page->getInnerContainerPosition();
    page->setInnerContainerPosition(te::Vec2(p.x, p.y + step));
    for (int type : rig.panel->GetStripTypes()) {
        te::ui::ScrollView* strip = rig.panel->GetStrip(type);
        te::Vec2 s = strip->getInnerContainerPosition();
        strip->setInnerContainerPosition(te::Vec2(s.x - step, s.y));
    }
}

// Mid-page, every strip a few columns in, every near tile built.
void Settle(HomeRig& rig)
{
    rig.JumpPage(2000);
    for (int type : rig.panel->GetStripTypes()) rig.JumpStrip(type, 3 * 280 + 100);
    rig.Frames(400);
}

// Every other picture of every type started, at a share of its cells that varies.
void StartHalf(const Catalogue& c)
{
    GameDB* db = GameDB::GetInstance();
    for (const auto& [type, ids] : c.pictures)
        for (size_t k = 0; k < ids.size(); k += 2) db->ChangeImage(ids[k], 400, 1 + int(k * 37 % 398));
}

// Live tiles wearing a ring, to show the frame measured has them.
size_t Rings(const HomeRig& rig)
{
    size_t n = 0;
    for (int type : rig.panel->GetStripTypes())
        for (const MainPanel::Item_s& item : *rig.panel->GetItems(type))
            n += item.node && item.node->getChildByName("progress");
    return n;
}

void ScrollFrame(benchmark::State& state, bool draw, bool rings = false)
{
    const Catalogue c = Generated(int(state.range(0)));
    HomeRig rig(c, false, nullptr, 1280);
    if (rings) {
        StartHalf(c);
        for (int type : rig.panel->GetStripTypes()) rig.panel->GetGrid(type)->releaseAll();
    }
    Settle(rig);
    te::Director& director = te::Director::instance();
    director.getRenderer()->setSubmitEnabled(draw);
    float step = 3;
    int frame = 0;
    for (auto _ : state) {
        // Back and forth within a cell, so nothing new is wanted.
        if (++frame % 20 == 0) step = -step;
        MoveAll(rig, step);
        if (draw)
            rig.Frames(1);
        else
            director.mainLoop(1.f / 60.f);
    }
    director.getRenderer()->setSubmitEnabled(true);
    state.counters["live_tiles"] = double(rig.panel->LiveTileCount());
    if (rings) state.counters["rings"] = double(Rings(rig));
}

void HomeScrollFrame(benchmark::State& state)
{
    ScrollFrame(state, false);
}
void HomeHeadlessFrame(benchmark::State& state)
{
    ScrollFrame(state, true);
}
void HomeRingsScrollFrame(benchmark::State& state)
{
    ScrollFrame(state, false, true);
}
void HomeRingsHeadlessFrame(benchmark::State& state)
{
    ScrollFrame(state, true, true);
}

void HomeFling(benchmark::State& state)
{
    HomeRig rig(Generated(int(state.range(0))), false, nullptr, 1280);
    te::Director& director = te::Director::instance();
    director.getRenderer()->setSubmitEnabled(false);
    size_t most = 0, mostTiles = 0;
    float step = 60;
    for (auto _ : state) {
        MoveAll(rig, step);
        const te::ui::ScrollView* page = rig.panel->GetPage();
        if (page->getInnerContainerPosition().y >= 0 ||
            page->getInnerContainerPosition().y <=
                page->getContentSize().height - page->getInnerContainerSize().height)
            step = -step;
        director.mainLoop(1.f / 60.f);
        most = std::max(most, te::TextureCache::instance().count());
        mostTiles = std::max(mostTiles, rig.panel->LiveTileCount());
    }
    director.getRenderer()->setSubmitEnabled(true);
    state.counters["most_textures"] = double(most);
    state.counters["most_live_tiles"] = double(mostTiles);
}

void HomeBuildStrip(benchmark::State& state)
{
    HomeRig rig(Generated(600), false, nullptr, 1280);
    rig.Frames(60);
    te::ui::TileGrid* grid = rig.panel->GetGrid(1);
    for (auto _ : state) {
        for (int item = 0; item < 8; ++item) grid->refreshItem(item);
    }
}

} // namespace

BENCHMARK(HomeScrollFrame)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeHeadlessFrame)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeRingsScrollFrame)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeRingsHeadlessFrame)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeFling)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(HomeBuildStrip)->Unit(benchmark::kMicrosecond);
