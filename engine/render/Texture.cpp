#include "engine/render/Texture.h"

#include "engine/core/Color.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace te {

// Textures holding renderer copies, so a renderer going away can take them back.
// Never destroyed: textures in static caches may die after it would.
static std::unordered_set<Texture*>& uploaded()
{
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}

void Texture::releaseAllFor(SDL_Renderer* renderer)
{
    std::vector<Texture*> owned;
    for (Texture* t : uploaded())
        if (t->owner_ == renderer) owned.push_back(t);
    for (Texture* t : owned) t->releaseRendererData();
}

Texture* Texture::createFromFile(const std::string& name)
{
    Image image;
    if (!loadPngFile(name, image)) return nullptr;
    Texture* t = createFromImage(std::move(image));
    if (t) t->setPath(name);
    return t;
}

Texture* Texture::createFromRGBA(const uint8_t* rgba, int width, int height)
{
    if (!imageSizeAllowed(width, height)) {
        logLine("texture not made: size %dx%d", width, height);
        return nullptr;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * height * 4, 0);
    if (rgba) std::memcpy(image.rgba.data(), rgba, image.rgba.size());
    return createFromImage(std::move(image));
}

Texture* Texture::createFromImage(Image image)
{
    auto* t = new Texture();
    if (!t->initWithImage(std::move(image))) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture::~Texture()
{
    releaseRendererData();
}

bool Texture::initWithImage(Image image)
{
    if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return false;
    image_ = std::move(image);
    dirty_ = greyDirty_ = true;
    return true;
}

bool Texture::replaceImage(Image image)
{
    if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return false;
    bool resized = image.width != image_.width || image.height != image_.height;
    image_ = std::move(image);
    if (resized) releaseRendererData();
    dirty_ = greyDirty_ = true;
    return true;
}

bool Texture::updateWithData(const uint8_t* rgba, int x, int y, int w, int h)
{
    if (!rgba || w <= 0 || h <= 0) return false;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(image_.width, x + w), y1 = std::min(image_.height, y + h);
    if (x0 >= x1 || y0 >= y1) return false;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* src = rgba + (size_t(row - y) * w + (x0 - x)) * 4;
        std::memcpy(image_.pixel(x0, row), src, size_t(x1 - x0) * 4);
    }
    dirty_ = greyDirty_ = true;
    return true;
}

void Texture::setFilter(TextureFilter filter)
{
    if (filter_ == filter) return;
    filter_ = filter;
    filterDirty_ = true;
}

void Texture::releaseRendererData()
{
    if (sdl_) SDL_DestroyTexture(sdl_);
    if (sdlGrey_) SDL_DestroyTexture(sdlGrey_);
    sdl_ = sdlGrey_ = nullptr;
    owner_ = nullptr;
    uploaded().erase(this);
    dirty_ = greyDirty_ = filterDirty_ = true;
}

static SDL_Texture* makeSdlTexture(SDL_Renderer* renderer, int w, int h)
{
    // ARGB8888 is what the software renderer's surfaces and most drivers use,
    // so drawing needs no per-pixel conversion. The software renderer's
    // textures are streaming, which costs it nothing, so the renderer can
    // read their pixels and draw them itself.
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer, bool grey)
{
    if (!renderer || image_.empty()) return nullptr;
    if (owner_ && owner_ != renderer) releaseRendererData();
    owner_ = renderer;
    SDL_Texture*& slot = grey ? sdlGrey_ : sdl_;
    bool& stale = grey ? greyDirty_ : dirty_;
    if (!slot) {
        slot = makeSdlTexture(renderer, image_.width, image_.height);
        if (!slot) {
            logLine("texture not uploaded (%dx%d): %s", image_.width, image_.height, SDL_GetError());
            return nullptr;
        }
        uploaded().insert(this);
        stale = true;
        filterDirty_ = true;
    }
    if (stale) {
        std::vector<uint32_t> packed(size_t(image_.width) * image_.height);
        const uint8_t* p = image_.rgba.data();
        for (size_t i = 0; i < packed.size(); ++i, p += 4) {
            uint32_t r = p[0], g = p[1], b = p[2];
            if (grey) r = g = b = greyOf(p[0], p[1], p[2]);
            packed[i] = uint32_t(p[3]) << 24 | r << 16 | g << 8 | b;
        }
        SDL_UpdateTexture(slot, nullptr, packed.data(), image_.width * 4);
        stale = false;
        static uint64_t uploads = 0;
        (grey ? greySerial_ : serial_) = ++uploads;
    }
    if (filterDirty_) {
        SDL_ScaleMode mode = filter_ == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        if (sdl_) SDL_SetTextureScaleMode(sdl_, mode);
        if (sdlGrey_) SDL_SetTextureScaleMode(sdlGrey_, mode);
        filterDirty_ = false;
    }
    return slot;
}

bool Texture::softwarePixels(SDL_Renderer* renderer, bool grey, const uint32_t*& pixels, int& pitch,
                             uint64_t* serial)
{
    SDL_Texture* t = sdlTexture(renderer, grey);
    void* p = nullptr;
    int bytes = 0;
    if (!t || SDL_LockTexture(t, nullptr, &p, &bytes) != 0) return false;
    SDL_UnlockTexture(t);
    pixels = static_cast<const uint32_t*>(p);
    pitch = bytes / 4;
    if (serial) *serial = grey ? greySerial_ : serial_;
    return true;
}

} // namespace te
