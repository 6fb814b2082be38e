// The board's scene at its two extreme zooms: an 80 × 80 picture as three
// batches of 6,400 sprites of 50 points (grid, numbers, tiles) in a
// 720 × 1280 headless window, at the fit scale 0.18 and the zoom 1.664.
//
//   EngineFrame/...      the engine's own share of a frame: actions,
//                        updates, traversal, transforms, culling and vertex
//                        building, with nothing sent to SDL; counts
//                        allocations per frame.
//   HeadlessFrame/...    the whole headless frame, software rasterization
//                        included, and in the same run SDL's own per-sprite
//                        SDL_RenderCopy of the same scene; reports both and
//                        their ratio.
//   SceneMemory          heap and resident memory of the built scene.
#include "engine/actions/IntervalActions.h"
#include "engine/backend/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

using namespace te;

constexpr int kGrid = 80, kCell = 50, kWinW = 720, kWinH = 1280;

Texture* patternTexture(int w, int h, uint32_t seed, bool alpha)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        seed = seed * 1103515245u + 12345u;
        px[i] = uint8_t(seed >> 16), px[i + 1] = uint8_t(seed >> 8), px[i + 2] = uint8_t(seed);
        px[i + 3] = alpha ? uint8_t(((i / 4) % 3) ? 255 : 0) : 255;
    }
    return Texture::createFromRGBA(px.data(), w, h);
}

struct BoardScene
{
    HeadlessSession session{kWinW, kWinH};
    Scene* scene = nullptr;
    Node* board = nullptr;
    std::vector<SpriteBatch*> batches;

    explicit BoardScene(float scale)
    {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        board = Node::create();
        board->setContentSize(Size(kGrid * kCell, kGrid * kCell));
        board->setAnchorPoint(Vec2(0.5f, 0.5f));
        board->setPosition(kWinW * 0.5f, kWinH * 0.5f);
        board->setScale(scale);
        scene->addChild(board);

        Texture* grid = patternTexture(kCell, kCell, 1, false);
        Texture* nums = patternTexture(10 * kCell, 5 * kCell, 2, true); // 50 number frames
        Texture* tile = patternTexture(kCell, kCell, 3, false);
        std::vector<SpriteFrame*> frames;
        for (int k = 0; k < 50; ++k)
            frames.push_back(
                SpriteFrame::create(nums, Rect(float(k % 10 * kCell), float(k / 10 * kCell), kCell, kCell)));
        SpriteBatch* g = SpriteBatch::createWithTexture(grid, kGrid * kGrid);
        SpriteBatch* n = SpriteBatch::createWithTexture(nums, kGrid * kGrid);
        SpriteBatch* t = SpriteBatch::createWithTexture(tile, kGrid * kGrid);
        g->setCascadeOpacityEnabled(true);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                Sprite* gs = Sprite::createWithTexture(grid);
                gs->setAnchorPoint(Vec2(0, 0));
                gs->setPosition(float(x * kCell), float(y * kCell));
                g->addChild(gs);
                Sprite* ns = Sprite::createWithSpriteFrame(frames[size_t((x * 7 + y * 3) % 50)]);
                ns->setPosition(float(x * kCell + 25), float(y * kCell + 25));
                n->addChild(ns);
                Sprite* ts = Sprite::createWithTexture(tile);
                ts->setAnchorPoint(Vec2(0, 0));
                ts->setPosition(float(x * kCell), float(y * kCell));
                ts->setColor(Color3B(uint8_t(x * 3), uint8_t(y * 3), 200));
                t->addChild(ts);
            }
        for (SpriteBatch* b : {g, n, t}) {
            board->addChild(b);
            batches.push_back(b);
        }
        session.step(2);
    }
    ~BoardScene() { Director::instance().getRenderer()->setSubmitEnabled(true); }
};

// A frame as during a pan: the board moves a point, so every visible quad is
// transformed again; an action runs on a node as the board's eased zooms do.
void nudge(BoardScene& s, int i)
{
    s.board->setPositionX(kWinW * 0.5f + float(i % 2));
}

void EngineFrame(benchmark::State& state)
{
    float scale = float(state.range(0)) / 1000.f;
    BoardScene s(scale);
    Node* mover = Node::create();
    s.scene->addChild(mover);
    Renderer* r = Director::instance().getRenderer();
    r->setSubmitEnabled(false);
    int i = 0;
    s.session.step(1);
    mover->runAction(MoveBy::create(1e6f, Vec2(1, 0)));
    uint64_t allocsBefore = AllocationCount();
    for (auto _ : state) {
        nudge(s, i++);
        Director::instance().mainLoop(1.f / 60.f);
    }
    state.counters["allocs_per_frame"] =
        double(AllocationCount() - allocsBefore) / double(state.iterations());
    state.counters["quads_drawn"] = double(r->stats().quads);
    state.counters["draw_calls"] = double(r->stats().drawCalls);
    state.counters["culled"] = double(r->stats().culled);
}
BENCHMARK(EngineFrame)->Arg(180)->Arg(1664)->Unit(benchmark::kMicrosecond);

// SDL's own way to draw the same scene: one SDL_RenderCopy per sprite, with
// destination rectangles worked out as the game would without the engine.
struct SdlCopyScene
{
    struct Item
    {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_Color tint;
        Vec2 world; // bottom-left in board space
    };
    std::vector<Item> items;
    std::vector<SDL_Texture*> textures;

    SdlCopyScene(BoardScene& s, SDL_Renderer* r)
    {
        for (SpriteBatch* b : s.batches) {
            Texture* t = b->getTexture();
            const Image& img = t->getImage();
            // The pixel format the engine's own textures use.
            SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 img.width, img.height);
            std::vector<uint32_t> packed(size_t(img.width) * img.height);
            for (size_t i = 0; i < packed.size(); ++i) {
                const uint8_t* p = &img.rgba[i * 4];
                packed[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }
            SDL_UpdateTexture(tex, nullptr, packed.data(), img.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            // The same filtering the engine's texture asks for.
            SDL_SetTextureScaleMode(tex, t->getFilter() == TextureFilter::Nearest ? SDL_ScaleModeNearest
                                                                                  : SDL_ScaleModeLinear);
            textures.push_back(tex);
            for (Node* c : b->getChildren()) {
                auto* sp = static_cast<Sprite*>(c);
                Rect tr = sp->getTextureRect();
                Vec2 bl = sp->getPosition() - sp->getAnchorPointInPoints();
                items.push_back(
                    {tex,
                     {int(tr.origin.x), int(tr.origin.y), int(tr.size.width), int(tr.size.height)},
                     {sp->getColor().r, sp->getColor().g, sp->getColor().b, 255},
                     bl});
            }
        }
    }
    ~SdlCopyScene()
    {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }

    void draw(SDL_Renderer* r, const AffineTransform& boardToPixels, float scale)
    {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        float side = kCell * scale;
        for (const Item& it : items) {
            Vec2 p = boardToPixels.apply(it.world);
            SDL_FRect dst{p.x, p.y - side, side, side};
            if (dst.x > kWinW || dst.y > kWinH || dst.x + side < 0 || dst.y + side < 0) continue;
            SDL_SetTextureColorMod(it.texture, it.tint.r, it.tint.g, it.tint.b);
            SDL_RenderCopyF(r, it.texture, &it.src, &dst);
        }
        SDL_RenderPresent(r);
    }
};

void HeadlessFrame(benchmark::State& state)
{
    float scale = float(state.range(0)) / 1000.f;
    BoardScene s(scale);
    Renderer* r = Director::instance().getRenderer();
    SdlCopyScene sdl(s, r->sdl());
    AffineTransform boardToPixels = Director::instance().worldToPixels() * s.board->getNodeToWorldTransform();
    using clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    int i = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        nudge(s, i++);
        s.session.step(1);
        auto t1 = clock::now();
        sdl.draw(r->sdl(), boardToPixels, scale);
        auto t2 = clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["sdl_copy_ms"] = theirs / n;
    state.counters["ratio_ours_to_sdl"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(HeadlessFrame)->Arg(180)->Arg(1664)->Unit(benchmark::kMillisecond)->MinTime(2.0);

long residentBytes()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4096;
}

void SceneMemory(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t heapBefore = LiveHeapBytes();
        long rssBefore = residentBytes();
        {
            BoardScene s(0.18f);
            state.counters["heap_MiB"] = double(LiveHeapBytes() - heapBefore) / (1 << 20);
            state.counters["rss_growth_MiB"] = double(residentBytes() - rssBefore) / (1 << 20);
        }
    }
}
BENCHMARK(SceneMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
