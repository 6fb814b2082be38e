// The board on a headless 720 × 1280 engine: opening a picture, a bucket fill,
// and the cost of a frame at the fit, at 0.5 (every layer showing), at 2.08
// and while panning at 0.5;
// and the software renderer's frame of 80², 256² and 1024² pictures at the fit
// and at 0.5 with the peak of SDL's memory during it.
//
// "CPU" frames are the engine's measure of a frame before its draw calls:
// input, actions, updates, traversal, culling and quad building, with nothing
// sent to SDL; they count the allocations a frame makes. "Whole" frames are the
// headless frame with SDL's software rasteriser.
#include "support/BoardFixture.h"

#include "board/DrawPanel.h"
#include "board/WorksMend.h"
#include "board/logic/AreaWalk.h"
#include "content/GameDB.h"
#include "picture/PicturePaths.h"
#include "support/FakeBoardHost.h"

#include "engine/backend/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>

// ---- allocation counting (this program only)

namespace {

// 80 × 80, 40 colours in 2 × 2 blocks, every cell numbered, half of them filled right.
FixturePicture BenchPicture(int id, int edge, int colours, bool halfFilled)
{
    FixturePicture p;
    p.id = id;
    p.cols = p.rows = edge;
    p.cells.resize(size_t(edge) * edge);
    p.fills.assign(p.cells.size(), 0);
    for (int r = 0; r < edge; ++r)
        for (int c = 0; c < edge; ++c) {
            const size_t i = size_t(r) * edge + c;
            p.cells[i] = uint8_t(1 + ((r / 2) * (edge / 2) + c / 2) % colours);
            if (halfFilled && i % 2 == 0) p.fills[i] = p.cells[i];
        }
    for (int k = 0; k < colours; ++k) p.palette.push_back(uint32_t((k * 6151) & 0xffffff));
    p.preview = true;
    return p;
}

struct World
{
    World()
    {
        fixture.Add(BenchPicture(1, 80, 40, true));
        fixture.Add(OneColourPicture(2, 80, 80));
        fixture.Add(BenchPicture(3, 1024, 40, true));
        fixture.Add(BenchPicture(4, 256, 40, true));
        fixture.Install();
        // The board's calls are not what is measured.
        host.log.keep = false;
        session = std::make_unique<te::HeadlessSession>();
        te::Director& d = te::Director::instance();
        d.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
        scene = te::Scene::create();
        d.runWithScene(scene);
        session->step(1);
    }
    DrawPanel* Open(int id)
    {
        DrawPanel* p = DrawPanel::create(id, &host, false);
        scene->addChild(p, 10);
        return p;
    }
    void Close(DrawPanel* p)
    {
        p->removeFromParent();
        session->step(1); // drains the pool
    }
    BoardFixture fixture;
    std::unique_ptr<te::HeadlessSession> session;
    te::Scene* scene = nullptr;
    FakeBoardHost host;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_Open80(benchmark::State& state)
{
    World& w = TheWorld();
    w.Close(w.Open(1)); // textures and frames cached
    for (auto _ : state) {
        DrawPanel* p = w.Open(1);
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        state.counters["board_bytes"] = double(p->MemoryBytes());
        w.Close(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open80)->Unit(benchmark::kMillisecond);

void BM_Open1024(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        DrawPanel* p = w.Open(3);
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        state.counters["board_bytes"] = double(p->MemoryBytes());
        w.Close(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open1024)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BucketWalk80(benchmark::State& state)
{
    World& w = TheWorld();
    DrawPanel* p = w.Open(2);
    for (auto _ : state) {
        std::vector<int> cells;
        CollectArea(p->Model(), 40, 40, 1, cells);
        benchmark::DoNotOptimize(cells.data());
    }
    w.Close(p);
}
BENCHMARK(BM_BucketWalk80)->Unit(benchmark::kMicrosecond);

void BM_BucketFill80(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        DrawPanel* p = w.Open(2);
        p->OnBtnPaintTool();
        state.ResumeTiming();
        p->DoPaintBucket(te::Vec2(2000, 2000));
        state.PauseTiming();
        if (p->GetRemainTotal() != 0) state.SkipWithError("the bucket left cells open");
        w.Close(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BucketFill80)->Unit(benchmark::kMillisecond);

// The check every opening makes of a work's files against its record: picture 1
// (half filled) with its works image written and a record that agrees, so the
// whole check runs; the works list holds 200 other records before it.
void BM_MendCheck80(benchmark::State& state)
{
    World& w = TheWorld();
    DrawPanel* p = w.Open(1);
    const std::vector<uint8_t> cells = p->Model().gridColorNums();
    const std::vector<uint8_t> fills = p->Model().fillColorNums();
    const int total = p->Model().totalGrids(), filled = p->Model().FilledGrids();
    w.Close(p);
    GameDB& db = *GameDB::GetInstance();
    db.ChangeImage(1, total, filled);
    for (int id = 1000; id < 1200; ++id) db.ChangeImage(id, 100, 50);
    const std::string& dir = w.fixture.writable;
    const board::WorkOnDisk work{1, false, picfile::WorksDataPath(1, false, dir),
                                 picfile::WorksImagePath(1, false, dir)};
    std::FILE* image = std::fopen(work.imagePath.c_str(), "wb");
    if (image) std::fclose(image);
    for (auto _ : state) {
        const bool mend = board::WorkNeedsMending(db, work, cells, fills);
        if (mend) state.SkipWithError("the check found drift in an agreeing work");
        benchmark::DoNotOptimize(mend);
    }
}
BENCHMARK(BM_MendCheck80)->Unit(benchmark::kMicrosecond);

// One frame of the 80 × 80 board at a scale; arg 0: fit, 1: 0.5, 2: 2.08.
void Frame(benchmark::State& state, bool whole, bool afterDrag)
{
    World& w = TheWorld();
    DrawPanel* p = w.Open(1);
    const float scales[] = {p->GetMinScale(), 0.5f, 2.08f};
    p->GetBoardNode()->setScale(scales[state.range(0)]);
    p->OnScaling(scales[state.range(0)]);
    w.session->step(3);
    te::Director& d = te::Director::instance();
    te::Renderer* renderer = d.getRenderer();
    renderer->setSubmitEnabled(whole);
    d.mainLoop(float(1.0 / 60.0)); // the first frame sizes the buffers
    int cell = 0;
    const uint64_t allocsBefore = AllocationCount();
    for (auto _ : state) {
        if (afterDrag) {
            state.PauseTiming();
            p->SetTile(te::Vec2(25.0f + float(cell % 80) * 50, 1025.0f + float(cell / 80 % 20) * 50));
            ++cell;
            state.ResumeTiming();
        }
        if (whole)
            w.session->step(1);
        else
            d.mainLoop(float(1.0 / 60.0));
    }
    if (!whole && !afterDrag)
        state.counters["allocs_per_frame"] =
            double(AllocationCount() - allocsBefore) / double(state.iterations());
    state.counters["quads"] = double(renderer->stats().quads);
    renderer->setSubmitEnabled(true);
    w.Close(p);
}

void BM_FrameCpu(benchmark::State& state)
{
    Frame(state, false, false);
}
BENCHMARK(BM_FrameCpu)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FrameCpuAfterPaint(benchmark::State& state)
{
    Frame(state, false, true);
}
BENCHMARK(BM_FrameCpuAfterPaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A frame of a pan at 0.5: the board follows a finger 6 points a frame, as the
// pan gesture moves it, to and fro across 600 points, so cells leave and enter
// the view as they do.
void BM_FramePanCpu(benchmark::State& state)
{
    World& w = TheWorld();
    DrawPanel* p = w.Open(1);
    p->GetBoardNode()->setScale(0.5f);
    p->OnScaling(0.5f);
    w.session->step(3);
    te::Director& d = te::Director::instance();
    te::Renderer* renderer = d.getRenderer();
    renderer->setSubmitEnabled(false);
    d.mainLoop(float(1.0 / 60.0));
    const te::Vec2 start = p->GetBoardNode()->getPosition();
    float offset = 0, step = 6;
    for (auto _ : state) {
        if (offset + step > 300 || offset + step < -300) step = -step;
        offset += step;
        p->GetBoardNode()->setPosition(start + te::Vec2(offset, offset * 0.5f));
        d.mainLoop(float(1.0 / 60.0));
    }
    state.counters["quads"] = double(renderer->stats().quads);
    renderer->setSubmitEnabled(true);
    w.Close(p);
}
BENCHMARK(BM_FramePanCpu)->Unit(benchmark::kMicrosecond);

void BM_FrameWhole(benchmark::State& state)
{
    Frame(state, true, false);
}
BENCHMARK(BM_FrameWhole)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// ---- the software renderer's frame at the fit and at 0.5, with its peak memory

// SDL's own allocations, which is where the software renderer's scratch
// surfaces come from; counted from before the first SDL call.
std::atomic<int64_t> g_sdlLive{0}, g_sdlPeak{0};

void* SdlMalloc(size_t n)
{
    void* p = std::malloc(n);
    if (p) {
        const int64_t now = g_sdlLive += int64_t(malloc_usable_size(p));
        int64_t peak = g_sdlPeak.load();
        while (now > peak && !g_sdlPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
void* SdlCalloc(size_t count, size_t n)
{
    void* p = std::calloc(count, n);
    if (p) {
        const int64_t now = g_sdlLive += int64_t(malloc_usable_size(p));
        int64_t peak = g_sdlPeak.load();
        while (now > peak && !g_sdlPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
void* SdlRealloc(void* old, size_t n)
{
    const int64_t before = old ? int64_t(malloc_usable_size(old)) : 0;
    void* p = std::realloc(old, n);
    if (p || n == 0) {
        const int64_t now = g_sdlLive += (p ? int64_t(malloc_usable_size(p)) : 0) - before;
        int64_t peak = g_sdlPeak.load();
        while (now > peak && !g_sdlPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
void SdlFree(void* p)
{
    if (p) g_sdlLive -= int64_t(malloc_usable_size(p));
    std::free(p);
}
const bool g_sdlCounted = SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;

// Picture 1 is 80², 4 is 256², 3 is 1024²; zoom 0 is the fit, 1 is 0.5.
void BM_FrameSoftware(benchmark::State& state)
{
    World& w = TheWorld();
    const int ids[] = {1, 4, 3};
    DrawPanel* p = w.Open(ids[state.range(0)]);
    const float scale = state.range(1) == 0 ? p->GetMinScale() : 0.5f;
    p->GetBoardNode()->setScale(scale);
    p->OnScaling(scale);
    w.session->step(3);
    te::Renderer* renderer = te::Director::instance().getRenderer();
    int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t base = g_sdlLive.load();
        g_sdlPeak = base;
        state.ResumeTiming();
        w.session->step(1);
        state.PauseTiming();
        peak = std::max(peak, g_sdlPeak.load() - base);
        state.ResumeTiming();
    }
    state.counters["scale"] = scale;
    state.counters["quads"] = double(renderer->stats().quads);
    state.counters["sdl_peak_MiB"] = g_sdlCounted ? double(peak) / (1 << 20) : -1;
    w.Close(p);
}
BENCHMARK(BM_FrameSoftware)
    ->ArgNames({"edge", "zoom"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
