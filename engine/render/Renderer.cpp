#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace te {

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl)
{
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    pending_.reserve(4096);
}

Renderer::~Renderer()
{
    // SDL frees a renderer's textures with it; take ours back first so none dangles.
    if (sdl_) Texture::releaseAllFor(sdl_);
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
}

void Renderer::setTarget(SDL_Texture* target, int width, int height)
{
    flush();
    SDL_SetRenderTarget(sdl_, target);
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
    if (pendingTriangles_) {
        setBlend(nullptr, pendingBlend_);
        SDL_RenderGeometry(sdl_, nullptr, pending_.data(), int(pending_.size()), nullptr, 0);
    } else {
        SDL_Texture* t = pendingTexture_ ? pendingTexture_->sdlTexture(sdl_, pendingGrey_) : nullptr;
        setBlend(t, pendingBlend_);
        submitQuads(t, pending_.data(), int(pending_.size() / 4));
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
    submitQuads(t, vertices, quadCount);
    ++stats_.drawCalls;
    stats_.quads += quadCount;
}

void Renderer::submitQuads(SDL_Texture* texture, const SDL_Vertex* vertices, int quadCount)
{
    SDL_RenderGeometry(sdl_, texture, vertices, quadCount * 4, quadIndices(quadCount), quadCount * 6);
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
