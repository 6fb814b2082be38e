// Rendering into memory with SDL's software renderer, at any window size, on
// a virtual clock stepped one frame interval at a time. While real-time work
// (an HTTP transfer) is pending, the clock does not run ahead of real time.
// Sounds are not heard: the sound log keeps what would have played, on the
// virtual clock.
#pragma once

#include "engine/audio/SoundLog.h"
#include "engine/backend/Backend.h"
#include "engine/render/Image.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace te {

class HeadlessBackend : public Backend
{
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    bool open() override;
    void close() override;
    Renderer* renderer() override { return renderer_.get(); }
    Size windowSize() const override { return Size(float(width_), float(height_)); }
    void poll(InputQueue& input, BackendEvents& events) override;
    void present() override;
    double now() const override { return virtualTime_; }
    double waitForNextFrame(double interval) override;
    bool isHeadless() const override { return true; }
    AudioOutput* audio() override { return &sounds_; }
    SoundLog& soundLog() { return sounds_; }

    bool capture(Image& out) override;
    // The last drawn frame, RGBA from the top-left.
    bool readPixels(Image& out) const;
    // Writes the last drawn frame as an RGB PNG (temporary file + rename).
    bool saveScreenshot(const std::string& path) const;
    // The window takes a new size, as a player's resize would: a new surface
    // and renderer (textures keep their pixels and upload again). False, and
    // the old size kept, when the size cannot be made.
    bool resize(int width, int height);

private:
    bool makeSurface(int width, int height);
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    double virtualTime_ = 0;
    double realAnchor_ = -1, virtualAnchor_ = 0;
    SoundLog sounds_{[this] { return virtualTime_; }};
};

} // namespace te
