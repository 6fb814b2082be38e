// Drawing straight into the pixels of SDL's software renderer, pixel for pixel
// as the renderer itself draws the same calls, only without its per-copy
// scratch surfaces and generic per-pixel blitters.
//
// SDL picks a different blend for each way a copy reaches its blitters (an
// unscaled copy with no modulation takes the MMX blend, a scaled or
// modulated one the generated one, a copy crossing the surface's edge goes
// through a scratch surface first, a rectangle fill has its own rounding), so
// each function here follows the path SDL 2's software renderer takes for the
// call it stands in for; the tests draw every case both ways and compare.
// Only ARGB8888 sources and targets and the blend modes the engine uses are
// covered: every function says false, having drawn nothing, for anything else.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace te::soft {

// The pixels drawn into, and the clip rectangle as SDL's software renderer
// sets it on its surface (the renderer's clip rectangle within the surface,
// or the whole surface).
struct Target
{
    uint32_t* pixels = nullptr;
    int pitch = 0; // in pixels
    int width = 0, height = 0;
    SDL_Rect clip{0, 0, 0, 0};
    // Pixels outside it are left as they are; inside it a copy draws what it
    // draws without it (unlike the clip, which SDL's mapping depends on).
    // Everywhere while its width is negative.
    SDL_Rect only{0, 0, -1, -1};
};

// A texture's ARGB8888 pixels; linear is its scale mode.
struct Source
{
    const uint32_t* pixels = nullptr;
    int pitch = 0; // in pixels
    int width = 0, height = 0;
    bool linear = false;
    // Names these pixels: another texture, or new pixels in the same one, get
    // another (never 0, which names nothing and is never kept past a run).
    uint64_t serial = 0;
};

// The linearly scaled copies of textures' regions: every tile of a board
// shares one, every number of a number the same, frame after frame.
class Scratch
{
public:
    // Another run of quads: what was made for pixels without a serial goes.
    void Reset();
    // A frame ends: what it did not ask for goes.
    void EndFrame();
    struct Stretch
    {
        std::vector<uint32_t> pixels; // w × h
        bool uniform = false;         // every pixel the same
        uint64_t frame = 0;           // the last frame that asked for it
    };
    // The source region stretched linearly to w × h, as SDL_SoftStretchLinear
    // makes it; null when it cannot be made.
    const Stretch* Stretched(const Source& source, const SDL_Rect& region, int w, int h);

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int>;
    void Forget();
    std::map<Key, Stretch> stretched_;
    // The last ones asked for, by a hash of the key: a board asks for a tile,
    // or a few numbers, again and again.
    struct Recent
    {
        Key key;
        Stretch* stretch = nullptr;
    };
    Recent recent_[64];
    Recent last_; // the very last: a board asks for its tile tile after tile
    uint64_t frame_ = 1;
    size_t stretchedPixels_ = 0;
};

// SDL_RenderCopy of `from` in `source` onto `to`, with the texture's colour
// and alpha modulation `tint` and SDL_BLENDMODE_BLEND.
bool CopyBlended(const Target& target, const Source& source, SDL_Rect from, const SDL_Rect& to,
                 SDL_Color tint, Scratch& scratch);

// SDL_RenderGeometry of untextured triangles (three vertices each, no
// indices) with the draw blend mode `blend` (BLEND or NONE).
bool FillTriangles(const Target& target, const SDL_Vertex* vertices, int count, SDL_BlendMode blend);

} // namespace te::soft
