// Drawing over SDL's renderer. Nodes hand in textured quads and triangles in
// window pixels; consecutive quads of one texture, blend and effect are
// merged into one SDL_RenderGeometry call. Everything is culled to the window
// (or to the render target being drawn) by the callers, using clipRect().
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SoftwareDraw.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace te {

class Texture;

enum class BlendMode { Normal, Additive, None };

class Renderer
{
public:
    // windowSurface: the surface a software renderer draws the window into,
    // when the caller made it; the renderer then draws most of it itself.
    explicit Renderer(SDL_Renderer* sdl, SDL_Surface* windowSurface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // Output size in pixels (window or current target).
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

    // Starts a frame on the window: clears to `clear`.
    void beginFrame(Color4B clear);
    // Sends what is pending to SDL.
    void flush();
    void endFrame();

    // Where nodes map design points to pixels: the director's view for the
    // window, a pixel grid for render targets. Set by whoever starts drawing.
    void setViewTransform(const AffineTransform& t) { view_ = t; }
    const AffineTransform& viewTransform() const { return view_; }
    // The output rectangle in pixels; quads outside it are dropped.
    Rect clipRect() const;
    // The window pixels that can show of what is drawn until it is set
    // again, the rest being painted over opaquely later in the frame: quads
    // wholly outside it may be culled (clipRect() is cut to it), and what the
    // renderer draws itself is left out beyond it, drawing inside it what it
    // draws without it. Null: everywhere. Render targets ignore it.
    void setShownArea(const SDL_Rect* area);
    const SDL_Rect* shownArea() const { return shown_.w >= 0 ? &shown_ : nullptr; }

    // Redirects drawing into a target texture (null = back to the window).
    void setTarget(SDL_Texture* target, int width, int height);

    // Four corners (bottom-left, bottom-right, top-right, top-left in the
    // quad's own orientation), already in pixels, with texture coordinates.
    void drawQuad(Texture* texture, bool grey, BlendMode blend, const SDL_Vertex v[4]);
    // A ready-made run of quads (4 vertices each) of one texture in one call:
    // the path sprite batches take. Flushes what was pending first.
    void drawQuadRun(Texture* texture, bool grey, BlendMode blend, const SDL_Vertex* vertices, int quadCount);
    // Untextured triangles (colour layers, draw nodes), pixels.
    void drawTriangles(BlendMode blend, const SDL_Vertex* vertices, int vertexCount);

    // True when an upright copy whose corners round to no whole pixel across
    // (or down) draws nothing, as SDL's software renderer's copies do; a node
    // may leave such quads out.
    bool dropsEmptyCopies() const { return software_; }

    // Counters of the last frame, for tests and benchmarks.
    struct Stats
    {
        int drawCalls = 0;
        int quads = 0;
        int culled = 0;
    };
    const Stats& stats() const { return stats_; }
    Stats& mutableStats() { return stats_; }

    // Off: the frame's CPU up to its draw calls, the measure the frame
    // benchmarks share on every platform. Everything the director's frame does
    // runs (scheduler, actions, updates, the scene's visit with its transforms,
    // culling and vertex building, and the batching that ends each draw call,
    // counted in stats()); only the SDL call that would take each draw call is
    // left out, since what lies behind it differs: SDL's software renderer
    // rasterises there, a browser's WebGL queues for its GPU process.
    void setSubmitEnabled(bool on) { submit_ = on; }
    bool isSubmitEnabled() const { return submit_; }

    // Reads the current output as RGBA rows from the top.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // Two triangles per quad (see the source for the order); grown, never shrunk.
    const int* quadIndices(int quads);

private:
    void setBlend(SDL_Texture* texture, BlendMode blend);
    // A run of quads of one texture: one SDL_RenderGeometry call, or with
    // SDL's software renderer the copies it would make of them (see the source).
    void submitQuads(Texture* source, bool grey, SDL_Texture* texture, const SDL_Vertex* vertices,
                     int quadCount);
    bool copyQuadsInSoftware(Texture* source, bool grey, SDL_Texture* texture, const SDL_Vertex* vertices,
                             int quadCount);
    // The part of a scaled copy that lies on the output, when the copy
    // crosses its edge; false when it is left to SDL.
    bool copyClipped(Texture* source, bool grey, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_Rect& dst);
    // The window's pixels with SDL's clip rectangle, everything SDL has queued
    // drawn first; false when drawing goes through SDL (see SoftwareDraw.h).
    bool directTarget(soft::Target& target);
    SDL_Renderer* sdl_;
    int width_ = 0, height_ = 0;
    AffineTransform view_;
    std::vector<SDL_Vertex> pending_;
    Texture* pendingTexture_ = nullptr;
    bool pendingGrey_ = false;
    bool pendingTriangles_ = false;
    BlendMode pendingBlend_ = BlendMode::Normal;
    std::vector<int> indices_;
    Stats stats_;
    bool submit_ = true;
    bool software_ = false;
    SDL_Surface* windowSurface_ = nullptr;
    bool onWindow_ = true;
    SDL_Rect shown_{0, 0, -1, -1};
    soft::Scratch softScratch_;
    // Holds the visible part of a clipped copy; as large as the output at most.
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<uint32_t> scratchPixels_;
    std::vector<int> scratchColumns_;
};

} // namespace te
