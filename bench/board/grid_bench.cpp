// The two ways to keep the grid visible when it is shrunk, side by side on the
// 80 × 80 benchmark picture at 720 × 1280: a grid texture drawn once per
// numbered cell (the board's old layer; a texture that keeps its lines when
// minified costs the same quads, plus picking its level), against lines drawn
// as runs along the cell boundaries (the board's layer now). Quad building
// only, as a frame does it, at the fit and at 0.5; "Raster" adds SDL's
// software rasteriser on a 720 × 1280 target.
#include "board/CellLayer.h"
#include "board/GridLines.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

namespace {

constexpr int kEdge = 80;
constexpr float kFit = 0.18f; // min(870 / 4000, 720 / 4000)

// Board space to window pixels at a scale, the board centred in the band.
te::AffineTransform BoardToPixels(float s)
{
    const float cx = 360, cy = 1280 - 665; // the band's centre, y down
    return {s, 0, 0, -s, cx - s * kEdge * 25.0f, cy + s * kEdge * 25.0f};
}

const te::Rect kClip(0, 0, 720, 1280);

struct Layers
{
    Layers()
    {
        std::vector<uint8_t> rgba(50 * 50 * 4, 0);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                if (x == 0 || y == 0 || x == 49 || y == 49) {
                    uint8_t* p = &rgba[size_t(y * 50 + x) * 4];
                    p[0] = 200, p[1] = 210, p[2] = 218, p[3] = 255;
                }
        art = te::Texture::createFromRGBA(rgba.data(), 50, 50);
        textured = CellLayer::create(art.get(), kEdge, kEdge);
        textured->retain();
        const int look = textured->AddWholeTextureLook();
        std::vector<bool> marked(size_t(kEdge) * kEdge, true);
        for (int key = 0; key < kEdge * kEdge; ++key)
            textured->SetCell(key, look, te::Color4B(255, 255, 255, 255));
        lines = GridLines::create(marked, kEdge, kEdge, te::Color4B(200, 210, 218, 255), 2);
        lines->retain();
    }
    ~Layers()
    {
        textured->release();
        lines->release();
    }
    te::RefPtr<te::Texture> art;
    CellLayer* textured = nullptr;
    GridLines* lines = nullptr;
};

Layers& TheLayers()
{
    static Layers layers;
    return layers;
}

float ScaleOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? kFit : 0.5f;
}

void BM_GridTexturePerCell(benchmark::State& state)
{
    Layers& l = TheLayers();
    const te::AffineTransform t = BoardToPixels(ScaleOf(state));
    size_t quads = 0;
    for (auto _ : state) {
        quads = l.textured->BuildQuads(t, kClip);
        benchmark::DoNotOptimize(l.textured->Quads().data());
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_GridTexturePerCell)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GridLineRuns(benchmark::State& state)
{
    Layers& l = TheLayers();
    const te::AffineTransform t = BoardToPixels(ScaleOf(state));
    size_t quads = 0;
    for (auto _ : state) {
        quads = l.lines->BuildQuads(t, kClip);
        benchmark::DoNotOptimize(l.lines->Quads().data());
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_GridLineRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both layers through SDL's software renderer into a 720 × 1280 surface.
void Raster(benchmark::State& state, bool lines)
{
    Layers& l = TheLayers();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        te::Renderer renderer(sdl);
        const te::AffineTransform t = BoardToPixels(ScaleOf(state));
        for (auto _ : state) {
            renderer.beginFrame(te::Color4B(255, 255, 255, 255));
            if (lines)
                l.lines->draw(renderer, t, true);
            else
                l.textured->draw(renderer, t, true);
            renderer.endFrame();
        }
        state.counters["quads"] = double(renderer.stats().quads);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void BM_GridTexturePerCellRaster(benchmark::State& state)
{
    Raster(state, false);
}
BENCHMARK(BM_GridTexturePerCellRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GridLineRunsRaster(benchmark::State& state)
{
    Raster(state, true);
}
BENCHMARK(BM_GridLineRunsRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
