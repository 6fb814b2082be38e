// The pixel editor's costs at 720 × 1280 headless (a cell is 7 points).
//
//   EditorFrame/1000     a frame of a stroke at scale 1: one move three cells
//                        long (the gap filled), the update, traversal and
//                        vertex building of the 10,000 cells, nothing sent to
//                        SDL; allocations per frame.
//   EditorFrame/500      the same mid-pinch at scale 0.5 (the second finger moves).
//   EditorFrame/16000    a stroke at scale 16 with the grid lines shown.
//   HeadlessFrame/...    the whole headless frame of the same, software rasterization included.
//   WholeCanvasFill      the bucket over the whole canvas (walk and recolouring) and its commit.
//   UndoRedoWholeCanvas  undo and redo of a whole-canvas step.
//   HistoryAfterFills    the history's bytes and steps after 1,000 whole-canvas fills.
#include "editor/CMake_PNG.h"
#include "editor/logic/EditorDocument.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "support/FakeScreenHosts.h"

#include "engine/backend/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

namespace {

struct EditorScene
{
    te::HeadlessSession session{720, 1280};
    FakeScreenHosts hosts;
    CMake_PNG* editor = nullptr;

    EditorScene()
    {
        const std::string writable = (std::filesystem::temp_directory_path() / "editor_bench/").string();
        std::filesystem::create_directories(writable);
        te::FileUtils& files = te::FileUtils::instance();
        files.setWritablePath(writable);
        files.setSearchPaths({TINTABEL_STAGE_PACK});
        files.clearPathCache();
        te::Director& director = te::Director::instance();
        director.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
        te::Scene* scene = te::Scene::create();
        director.runWithScene(scene);
        hosts.log.keep = false;
        editor = CMake_PNG::create(&hosts.navigator, &hosts.works);
        scene->addChild(editor, 20);
        session.step(2);
        // A colour, so that the stroke paints.
        session.script().tap("make_png/palette/color2");
        session.runScript();
        session.step(2);
    }
    ~EditorScene() { te::Director::instance().getRenderer()->setSubmitEnabled(true); }

    // Scale and the gesture under way: a stroke, or a pinch at 0.5.
    void Prepare(float scale)
    {
        te::Node* canvas = editor->GetCanvasNode();
        canvas->setScale(scale);
        canvas->setPosition(360, 730);
        te::InputQueue& in = te::EventDispatcher::instance().input();
        if (scale < 1) {
            in.touchDown(1, te::Vec2(260, 640));
            in.touchDown(2, te::Vec2(460, 640));
            session.step(2);
        } else {
            in.touchDown(1, te::Vec2(360, 640));
            session.step(30); // held: the press becomes a stroke
        }
    }
    void Move(float scale, int i)
    {
        te::InputQueue& in = te::EventDispatcher::instance().input();
        if (scale < 1)
            in.touchMove(2, te::Vec2(i % 2 ? 420.f : 440.f, 640));
        else // three cells a move at the scale, so the gap is filled
            in.touchMove(1, te::Vec2(360 + (i % 2 ? 21.f * scale : 0.f), 640));
    }
};

void EditorFrame(benchmark::State& state)
{
    const float scale = float(state.range(0)) / 1000.f;
    EditorScene s;
    s.Prepare(scale);
    te::Renderer* r = te::Director::instance().getRenderer();
    r->setSubmitEnabled(false);
    int i = 0;
    for (int k = 0; k < 4; ++k) {
        s.Move(scale, i++);
        te::Director::instance().mainLoop(1.f / 60.f);
    }
    te::Director& director = te::Director::instance();
    te::EventDispatcher& dispatcher = te::EventDispatcher::instance();
    uint64_t dispatchAllocs = 0, frameAllocs = 0;
    for (auto _ : state) {
        s.Move(scale, i++);
        // The engine's touch delivery is counted apart: the frame that
        // follows (the editor's gestures, tools, update and vertices) is
        // what this program holds to no allocation.
        const uint64_t a = AllocationCount();
        dispatcher.dispatchQueued(dispatcher.input());
        const uint64_t b = AllocationCount();
        director.mainLoop(1.f / 60.f);
        dispatchAllocs += b - a;
        frameAllocs += AllocationCount() - b;
    }
    state.counters["allocs_per_frame"] = double(frameAllocs) / double(state.iterations());
    state.counters["engine_dispatch_allocs"] = double(dispatchAllocs) / double(state.iterations());
    state.counters["quads"] = double(r->stats().quads);
    state.counters["draw_calls"] = double(r->stats().drawCalls);
    state.counters["grid_shown"] = s.editor->GridShown() ? 1 : 0;
    state.counters["gesture_state"] = double(s.editor->Gestures().GetState());
}
BENCHMARK(EditorFrame)->Arg(1000)->Arg(500)->Arg(16000)->Unit(benchmark::kMicrosecond);

void HeadlessFrame(benchmark::State& state)
{
    const float scale = float(state.range(0)) / 1000.f;
    EditorScene s;
    s.Prepare(scale);
    int i = 0;
    for (auto _ : state) {
        s.Move(scale, i++);
        s.session.step(1);
    }
}
BENCHMARK(HeadlessFrame)->Arg(1000)->Arg(500)->Arg(16000)->Unit(benchmark::kMillisecond);

const Rgb kColours[] = {{213, 10, 22}, {0, 66, 245}};

void WholeCanvasFill(benchmark::State& state)
{
    auto doc = std::make_unique<EditorDocument>();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->Fill(50, 50, kColours[i++ % 2]));
        doc->Commit();
    }
}
BENCHMARK(WholeCanvasFill)->Unit(benchmark::kMicrosecond);

void WholeCanvasFillWalkOnly(benchmark::State& state)
{
    auto doc = std::make_unique<EditorDocument>();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->Fill(50, 50, kColours[i++ % 2]));
        state.PauseTiming();
        doc->Commit();
        state.ResumeTiming();
    }
}
BENCHMARK(WholeCanvasFillWalkOnly)->Unit(benchmark::kMicrosecond);

void UndoRedoWholeCanvas(benchmark::State& state)
{
    auto doc = std::make_unique<EditorDocument>();
    doc->Fill(0, 0, kColours[0]);
    doc->Commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->Undo());
        benchmark::DoNotOptimize(doc->Redo());
    }
    state.counters["steps_per_iteration"] = 2;
}
BENCHMARK(UndoRedoWholeCanvas)->Unit(benchmark::kMicrosecond);

void HistoryAfterFills(benchmark::State& state)
{
    for (auto _ : state) {
        auto doc = std::make_unique<EditorDocument>();
        for (int i = 0; i < 1000; ++i) {
            doc->Fill(i % 100, (i * 7) % 100, kColours[i % 2]);
            doc->Commit();
        }
        state.counters["history_bytes"] = double(doc->History().Bytes());
        state.counters["steps_kept"] = double(doc->History().StepCount());
        state.counters["steps_folded"] = double(doc->History().FoldedSteps());
    }
}
BENCHMARK(HistoryAfterFills)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
