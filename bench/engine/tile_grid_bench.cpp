// A gallery's scroll over a lazy tile grid: 2,000 (and 20,000) items in
// cells of 230 with 10 between, three columns in a 720 × 1100 view of a
// 720 × 1280 headless window, every tile a textured sprite. Each frame the
// container moves while every tile near the view is already built.
//
//   GridFollow/N/D     the grid's own share: following a move of D points
//                      (3: within the same rows; 240: across a row and back,
//                      so the ranges and the queue are worked out again)
//                      and its per-frame update.
//   ScrollFrame/N/D    the engine's whole frame around it: the move, updates,
//                      traversal, culling and vertex building, with nothing
//                      sent to SDL.
//
// Counters: live_tiles (bounded by the view, not by N) and tiles built
// during the measured frames (zero: no tile to build).
#include "engine/backend/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace te;

constexpr int kWinW = 720, kWinH = 1280, kCell = 230;

struct Gallery
{
    HeadlessSession session{kWinW, kWinH};
    ui::ScrollView* view = nullptr;
    ui::TileGrid* grid = nullptr;
    int built = 0;

    explicit Gallery(int items)
    {
        Scene* scene = Scene::create();
        Director::instance().runWithScene(scene);
        std::vector<uint8_t> px(size_t(kCell) * kCell * 4, 200);
        Texture* thumb = Texture::createFromRGBA(px.data(), kCell, kCell);
        view = ui::ScrollView::create();
        view->setContentSize(Size(kWinW, 1100));
        view->setPosition(Vec2(0, 90));
        scene->addChild(view);
        ui::TileGridDef def;
        def.layout.cellWidth = def.layout.cellHeight = kCell;
        def.layout.spacingX = def.layout.spacingY = 10;
        def.layout.marginTop = 10;
        def.layout.centered = true;
        def.itemCount = items;
        def.lookAhead = 480;
        def.releaseDistance = 960;
        def.budget.tilesPerStep = 64;
        def.createTile = [this, thumb](int) {
            ++built;
            Sprite* s = Sprite::createWithTexture(thumb);
            s->setAnchorPoint(Vec2(0, 0));
            return s;
        };
        grid = ui::TileGrid::create(view, def);
        // Somewhere in the middle, every tile around it built.
        view->jumpToPercentVertical(50);
        session.step(4);
    }
    ~Gallery() { Director::instance().getRenderer()->setSubmitEnabled(true); }

    void move(int frame, float distance)
    {
        float y = base + (frame % 2 ? distance : 0.f);
        view->setInnerContainerPosition(Vec2(0, y));
    }
    float base = 0;
    // Start the measured moves 20 points past a row's top: every range edge
    // then keeps clear of a cell's edge over a 3-point move, and a 240-point
    // one (a row's pitch) shifts every range by one row.
    void settle()
    {
        float pitch = kCell + 10;
        float top = view->getContentSize().height - view->getInnerContainerSize().height;
        float offset = view->getInnerContainerPosition().y - top;
        base = top + float(int(offset / pitch)) * pitch + 20;
        for (int i = 0; i < 4; ++i) {
            move(i, 240);
            session.step(1);
        }
        move(0, 0);
        session.step(4);
    }
};

void GridFollow(benchmark::State& state)
{
    Gallery g(int(state.range(0)));
    g.settle();
    float distance = float(state.range(1));
    int frame = 0, before = g.built;
    for (auto _ : state) {
        g.move(++frame, distance);
        g.grid->update(1.f / 60.f);
    }
    state.counters["live_tiles"] = double(g.grid->liveTileCount());
    state.counters["tiles_built"] = double(g.built - before);
}
BENCHMARK(GridFollow)->Args({2000, 3})->Args({2000, 240})->Args({20000, 240})->Unit(benchmark::kMicrosecond);

void ScrollFrame(benchmark::State& state)
{
    Gallery g(int(state.range(0)));
    g.settle();
    Director::instance().getRenderer()->setSubmitEnabled(false);
    float distance = float(state.range(1));
    int frame = 0, before = g.built;
    for (auto _ : state) {
        g.move(++frame, distance);
        Director::instance().mainLoop(1.f / 60.f);
    }
    state.counters["live_tiles"] = double(g.grid->liveTileCount());
    state.counters["tiles_built"] = double(g.built - before);
    state.counters["quads_drawn"] = double(Director::instance().getRenderer()->stats().quads);
}
BENCHMARK(ScrollFrame)->Args({2000, 3})->Args({2000, 240})->Args({20000, 240})->Unit(benchmark::kMicrosecond);

} // namespace
