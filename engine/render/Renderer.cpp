#include "engine/render/Renderer.h"

#include "engine/core/Color.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace te {

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* windowSurface) : sdl_(sdl)
{
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    SDL_RendererInfo info;
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_ && windowSurface && windowSurface->format->format == SDL_PIXELFORMAT_ARGB8888)
        windowSurface_ = windowSurface;
    pending_.reserve(4096);
}

Renderer::~Renderer()
{
    // SDL frees a renderer's textures with it; take ours back first so none dangles.
    if (sdl_) Texture::releaseAllFor(sdl_);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

Rect Renderer::clipRect() const
{
    if (shown_.w < 0 || !onWindow_) return Rect(0, 0, float(width_), float(height_));
    const float x0 = std::max(0.0f, float(shown_.x)), y0 = std::max(0.0f, float(shown_.y));
    const float x1 = std::min(float(width_), float(shown_.x + shown_.w));
    const float y1 = std::min(float(height_), float(shown_.y + shown_.h));
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Renderer::setShownArea(const SDL_Rect* area)
{
    flush();
    shown_ = area ? *area : SDL_Rect{0, 0, -1, -1};
    if (shown_.w < 0 || shown_.h < 0) shown_ = SDL_Rect{0, 0, -1, -1};
}

void Renderer::beginFrame(Color4B clear)
{
    stats_ = Stats();
    if (!submit_) return;
    setTarget(nullptr, 0, 0);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
}

void Renderer::endFrame()
{
    flush();
    softScratch_.EndFrame();
}

void Renderer::setTarget(SDL_Texture* target, int width, int height)
{
    flush();
    SDL_SetRenderTarget(sdl_, target);
    onWindow_ = target == nullptr;
    if (target) {
        width_ = width;
        height_ = height;
    } else {
        SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    }
}

const int* Renderer::quadIndices(int quads)
{
    size_t need = size_t(quads) * 6;
    if (indices_.size() < need) {
        size_t have = indices_.size() / 6;
        indices_.resize(need);
        for (size_t q = have; q < size_t(quads); ++q) {
            int b = int(q * 4);
            // Corners come bottom-left, bottom-right, top-right, top-left. SDL's
            // software renderer turns two triangles back into one scaled copy
            // only when they come as (TL, TR, BR) and (TL, BR, BL); other orders
            // take a path that stretches the image.
            int* i = &indices_[q * 6];
            i[0] = b + 3;
            i[1] = b + 2;
            i[2] = b + 1;
            i[3] = b + 3;
            i[4] = b + 1;
            i[5] = b;
        }
    }
    return indices_.data();
}

static SDL_BlendMode sdlBlend(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

void Renderer::setBlend(SDL_Texture* texture, BlendMode blend)
{
    if (texture)
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    else
        SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(blend));
}

void Renderer::flush()
{
    if (pending_.empty()) return;
    if (!submit_) {
        ++stats_.drawCalls;
        pending_.clear();
        return;
    }
    soft::Target direct;
    if (pendingTriangles_) {
        setBlend(nullptr, pendingBlend_);
        if (!directTarget(direct) ||
            !soft::FillTriangles(direct, pending_.data(), int(pending_.size()), sdlBlend(pendingBlend_)))
            SDL_RenderGeometry(sdl_, nullptr, pending_.data(), int(pending_.size()), nullptr, 0);
    } else {
        SDL_Texture* t = pendingTexture_ ? pendingTexture_->sdlTexture(sdl_, pendingGrey_) : nullptr;
        setBlend(t, pendingBlend_);
        submitQuads(pendingTexture_, pendingGrey_, t, pending_.data(), int(pending_.size() / 4));
    }
    ++stats_.drawCalls;
    pending_.clear();
}

void Renderer::drawQuad(Texture* texture, bool grey, BlendMode blend, const SDL_Vertex v[4])
{
    if (!pending_.empty() &&
        (pendingTriangles_ || pendingTexture_ != texture || pendingGrey_ != grey || pendingBlend_ != blend))
        flush();
    pendingTriangles_ = false;
    pendingTexture_ = texture;
    pendingGrey_ = grey;
    pendingBlend_ = blend;
    pending_.insert(pending_.end(), v, v + 4);
    ++stats_.quads;
}

void Renderer::drawQuadRun(Texture* texture, bool grey, BlendMode blend, const SDL_Vertex* vertices,
                           int quadCount)
{
    if (quadCount <= 0) return;
    flush();
    if (!submit_) {
        ++stats_.drawCalls;
        stats_.quads += quadCount;
        return;
    }
    SDL_Texture* t = texture ? texture->sdlTexture(sdl_, grey) : nullptr;
    setBlend(t, blend);
    submitQuads(texture, grey, t, vertices, quadCount);
    ++stats_.drawCalls;
    stats_.quads += quadCount;
}

void Renderer::submitQuads(Texture* source, bool grey, SDL_Texture* texture, const SDL_Vertex* vertices,
                           int quadCount)
{
    if (software_ && texture && copyQuadsInSoftware(source, grey, texture, vertices, quadCount)) return;
    SDL_RenderGeometry(sdl_, texture, vertices, quadCount * 4, quadIndices(quadCount), quadCount * 6);
}

// SDL's software renderer draws textured geometry by finding the upright
// quads in it and copying each as a scaled rectangle, setting the vertex
// colour as the texture's modulation for every quad on the way. Making those
// copies here, with the modulation set only when it changes, draws the same
// pixels and saves that pass (about a millisecond per 20,000 quads). A run
// holding any quad that is turned, skewed or shaded per vertex goes to SDL
// as geometry.
bool Renderer::copyQuadsInSoftware(Texture* source, bool grey, SDL_Texture* texture, const SDL_Vertex* v,
                                   int quadCount)
{
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int q = 0; q < quadCount; ++q) {
        const SDL_Vertex* c = v + q * 4; // bottom-left, bottom-right, top-right, top-left
        if (c[0].position.y != c[1].position.y || c[1].position.x != c[2].position.x ||
            c[2].position.y != c[3].position.y || c[3].position.x != c[0].position.x ||
            c[0].tex_coord.y != c[1].tex_coord.y || c[1].tex_coord.x != c[2].tex_coord.x ||
            c[2].tex_coord.y != c[3].tex_coord.y || c[3].tex_coord.x != c[0].tex_coord.x ||
            !same(c[0].color, c[1].color) || !same(c[0].color, c[2].color) || !same(c[0].color, c[3].color))
            return false;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    soft::Target target;
    soft::Source pixels;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    const bool direct = blend == SDL_BLENDMODE_BLEND && source &&
                        source->softwarePixels(sdl_, grey, pixels.pixels, pixels.pitch, &pixels.serial) &&
                        directTarget(target);
    if (direct) {
        pixels.width = tw;
        pixels.height = th;
        pixels.linear = source->getFilter() != TextureFilter::Nearest;
        softScratch_.Reset();
    }
    SDL_Color current{255, 255, 255, 255};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (int q = 0; q < quadCount; ++q) {
        const SDL_Vertex* c = v + q * 4;
        if (!same(c[0].color, current)) {
            current = c[0].color;
            SDL_SetTextureColorMod(texture, current.r, current.g, current.b);
            SDL_SetTextureAlphaMod(texture, current.a);
        }
        float x0 = std::min(c[0].position.x, c[1].position.x),
              x1 = std::max(c[0].position.x, c[1].position.x);
        float y0 = std::min(c[0].position.y, c[3].position.y),
              y1 = std::max(c[0].position.y, c[3].position.y);
        float u0 = std::min(c[0].tex_coord.x, c[1].tex_coord.x),
              u1 = std::max(c[0].tex_coord.x, c[1].tex_coord.x);
        float t0 = std::min(c[0].tex_coord.y, c[3].tex_coord.y),
              t1 = std::max(c[0].tex_coord.y, c[3].tex_coord.y);
        SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(t0 * th)), int(std::lround((u1 - u0) * tw)),
                     int(std::lround((t1 - t0) * th))};
        // Each edge is rounded on its own, so quads that share an edge share its
        // pixel column: SDL truncates a copy's position and size apart, which
        // leaves a one-pixel seam between neighbours every few cells.
        const float rx0 = std::round(x0), rx1 = std::round(x1);
        const float ry0 = std::round(y0), ry1 = std::round(y1);
        SDL_FRect dst{rx0, ry0, rx1 - rx0, ry1 - ry0};
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
        // Mirrored where the texture runs against the screen's direction.
        int flip = SDL_FLIP_NONE;
        if ((c[1].position.x - c[0].position.x) * (c[1].tex_coord.x - c[0].tex_coord.x) < 0)
            flip |= SDL_FLIP_HORIZONTAL;
        if ((c[3].position.y - c[0].position.y) * (c[3].tex_coord.y - c[0].tex_coord.y) < 0)
            flip |= SDL_FLIP_VERTICAL;
        const SDL_Rect whole{int(rx0), int(ry0), int(rx1 - rx0), int(ry1 - ry0)};
        if (direct && flip == SDL_FLIP_NONE) {
            target.only = shown_;
            if (soft::CopyBlended(target, pixels, src, whole, current, softScratch_)) continue;
        }
        if (flip == SDL_FLIP_NONE) {
            if (!copyClipped(source, grey, texture, src, whole)) SDL_RenderCopyF(sdl_, texture, &src, &dst);
        } else
            SDL_RenderCopyExF(sdl_, texture, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        // What SDL queued is drawn before the next copy made here.
        if (direct) SDL_RenderFlush(sdl_);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// A scaled copy that crosses the output's edge is scaled by SDL into a
// scratch surface the size of its whole destination (at 0.5 the 1024² board's
// preview is 25,600² pixels) and then blitted, clipped, with its colour and
// blend. Here only the part that can show is scaled, with SDL's own nearest
// mapping over the whole destination (16.16 steps from the middle of the
// first pixel), and blitted the same way, so each pixel is what SDL drew.
// Copies inside the output, unscaled or linear ones keep SDL's own path.
bool Renderer::copyClipped(Texture* source, bool grey, SDL_Texture* texture, const SDL_Rect& src,
                           const SDL_Rect& dst)
{
    if (!source || source->getFilter() != TextureFilter::Nearest) return false;
    if (src.w == dst.w && src.h == dst.h) return false;
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width_ && dst.y + dst.h <= height_) return false;
    const Image& image = source->getImage();
    if (src.x < 0 || src.y < 0 || src.x + src.w > image.width || src.y + src.h > image.height) return false;
    SDL_Rect shown{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl_, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return true;
    }
    SDL_Rect part;
    if (!SDL_IntersectRect(&shown, &dst, &part)) return true; // nothing of it shows
    if (!scratch_ || scratchW_ < part.w || scratchH_ < part.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, std::max(part.w, width_));
        scratchH_ = std::max(scratchH_, std::max(part.h, height_));
        scratch_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_,
                                     scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    const int incx = (src.w << 16) / dst.w, incy = (src.h << 16) / dst.h;
    scratchColumns_.resize(size_t(part.w));
    for (int i = 0; i < part.w; ++i)
        scratchColumns_[size_t(i)] =
            src.x + int((int64_t(incx / 2) + int64_t(part.x - dst.x + i) * incx) >> 16);
    scratchPixels_.resize(size_t(part.w) * size_t(part.h));
    uint32_t* out = scratchPixels_.data();
    for (int j = 0; j < part.h; ++j) {
        const int sy = src.y + int((int64_t(incy / 2) + int64_t(part.y - dst.y + j) * incy) >> 16);
        const uint8_t* row = image.rgba.data() + size_t(sy) * size_t(image.width) * 4;
        for (int i = 0; i < part.w; ++i, ++out) {
            const uint8_t* p = row + size_t(scratchColumns_[size_t(i)]) * 4;
            uint32_t r = p[0], g = p[1], b = p[2];
            if (grey) r = g = b = greyOf(p[0], p[1], p[2]);
            *out = uint32_t(p[3]) << 24 | r << 16 | g << 8 | b;
        }
    }
    const SDL_Rect from{0, 0, part.w, part.h};
    SDL_UpdateTexture(scratch_, &from, scratchPixels_.data(), part.w * 4);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(scratch_, r, g, b);
    SDL_SetTextureAlphaMod(scratch_, a);
    SDL_SetTextureBlendMode(scratch_, blend);
    SDL_RenderCopy(sdl_, scratch_, &from, &part);
    return true;
}

bool Renderer::directTarget(soft::Target& target)
{
    if (!windowSurface_ || !onWindow_) return false;
    SDL_RenderFlush(sdl_);
    SDL_Surface* s = windowSurface_;
    target.pixels = static_cast<uint32_t*>(s->pixels);
    target.pitch = s->pitch / 4;
    target.width = s->w;
    target.height = s->h;
    target.clip = SDL_Rect{0, 0, s->w, s->h};
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl_, &clip);
        if (!SDL_IntersectRect(&clip, &target.clip, &target.clip)) target.clip = SDL_Rect{0, 0, 0, 0};
    }
    return true;
}

void Renderer::drawTriangles(BlendMode blend, const SDL_Vertex* vertices, int vertexCount)
{
    if (vertexCount < 3) return;
    if (!pending_.empty() && (!pendingTriangles_ || pendingBlend_ != blend)) flush();
    pendingTriangles_ = true;
    pendingTexture_ = nullptr;
    pendingBlend_ = blend;
    pending_.insert(pending_.end(), vertices, vertices + (vertexCount / 3) * 3);
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    flush();
    width = width_;
    height = height_;
    rgba.assign(size_t(width) * height * 4, 0);
    if (width <= 0 || height <= 0) return false;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        logLine("pixels not read: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace te
