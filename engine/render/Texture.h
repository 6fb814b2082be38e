// A texture: RGBA pixels kept in memory and mirrored to the renderer on use.
//
// The pixel copy lets a texture exist before any renderer does (tests, loading
// on start), survive a renderer being replaced, be updated by sub-rectangle,
// and give the grey effect its own derived copy without shader support.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;

namespace te {

enum class TextureFilter { Nearest, Linear };

class Texture : public Ref
{
public:
    // From a PNG file through FileUtils; null (and a log line) when unreadable.
    static Texture* createFromFile(const std::string& name);
    // From raw RGBA (width * height * 4 bytes); null pixels make a transparent texture.
    static Texture* createFromRGBA(const uint8_t* rgba, int width, int height);
    static Texture* createFromImage(Image image);

    ~Texture() override;

    bool initWithImage(Image image);
    // Copies a w × h RGBA block into the texture at (x, y) from the top-left.
    // The part outside the texture is clipped; false when nothing is inside.
    bool updateWithData(const uint8_t* rgba, int x, int y, int w, int h);
    // Replaces all pixels; the size may change.
    bool replaceImage(Image image);

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // In points; one texture pixel is one point.
    Size getContentSize() const { return Size(float(image_.width), float(image_.height)); }
    const Image& getImage() const { return image_; }

    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return filter_; }
    // Shorthands the game reads well: aliased = nearest, antialiased = linear.
    void setAliasTexParameters() { setFilter(TextureFilter::Nearest); }
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Linear); }

    // The path it was loaded from ("" for raw data); set by the cache.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Renderer side. The SDL texture for this renderer, uploading pixels that
    // changed since the last use; grey gives the luminance copy.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer, bool grey);
    // The ARGB8888 pixels of that SDL texture, for a software renderer that
    // draws them itself; false for a renderer whose textures are not in memory.
    // serial names those pixels: it changes whenever they do, and no other
    // texture's pixels ever had it.
    bool softwarePixels(SDL_Renderer* renderer, bool grey, const uint32_t*& pixels, int& pitch,
                        uint64_t* serial = nullptr);
    // Drops the renderer copies (renderer going away).
    void releaseRendererData();
    // Drops every texture's copies made for this renderer; the renderer calls
    // it before SDL destroys them with itself.
    static void releaseAllFor(SDL_Renderer* renderer);

private:
    Image image_;
    TextureFilter filter_ = TextureFilter::Linear;
    std::string path_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* sdl_ = nullptr;
    SDL_Texture* sdlGrey_ = nullptr;
    bool dirty_ = true, greyDirty_ = true, filterDirty_ = true;
    uint64_t serial_ = 0, greySerial_ = 0; // of what was last uploaded
};

} // namespace te
