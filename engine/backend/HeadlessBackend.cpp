/*
 * Keeps one SDL surface, the software renderer that draws into it and the Renderer built on both,
 * and replaces the three together. open() and resize() both go through makeSurface(), which swaps
 * the set only once the new SDL pieces exist; readPixels() reads the surface back for capture()
 * and saveScreenshot() alike. Once open, time moves only in waitForNextFrame(), so now() stays
 * constant within a frame.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/platform/Log.h"
#include "engine/platform/Pointer.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

namespace te {

static double realSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {}

HeadlessBackend::~HeadlessBackend()
{
    close();
}

bool HeadlessBackend::open()
{
    // An open window keeps its surface and its clock: a second call changes nothing.
    if (sdl_) return true;
    openError_.clear();
    if (!imageSizeAllowed(width_, height_)) {
        openError_ = "size " + std::to_string(width_) + "x" + std::to_string(height_);
        logLine("headless window not opened: %s", openError_.c_str());
        return false;
    }
    if (!makeSurface(width_, height_)) return false;
    // Reset here and not in makeSurface(), so the clock runs on through a resize.
    virtualTime_ = 0;
    realAnchor_ = -1;
    // Headless runs play the desktop game.
    setPrimaryPointer(Pointer::Mouse);
    return true;
}

bool HeadlessBackend::makeSurface(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        openError_ = SDL_GetError();
        logLine("headless window not opened: %s", openError_.c_str());
        return false;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        openError_ = SDL_GetError();
        logLine("headless renderer not made: %s", openError_.c_str());
        SDL_FreeSurface(surface);
        return false;
    }
    // Both new pieces exist by now, so a failure above leaves the old surface, renderer and size
    // in use. It must come before the assignments, or it would free the new pair and leak the old.
    close();
    surface_ = surface;
    sdl_ = sdl;
    width_ = width;
    height_ = height;
    renderer_ = std::make_unique<Renderer>(sdl_, surface_);
    return true;
}

bool HeadlessBackend::resize(int width, int height)
{
    if (!sdl_) return false;
    if (width == width_ && height == height_) return true;
    if (!imageSizeAllowed(width, height)) {
        logLine("headless window not resized to %dx%d", width, height);
        return false;
    }
    return makeSurface(width, height);
}

void HeadlessBackend::close()
{
    // Goes from user to used: the Renderer was built on the SDL renderer, which draws into the
    // surface. The nulls below let the destructor call this again after an explicit close.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
}

void HeadlessBackend::poll(InputQueue&, BackendEvents&) {}

void HeadlessBackend::present()
{
    if (sdl_) SDL_RenderPresent(sdl_);
}

bool HeadlessBackend::capture(Image& out)
{
    if (!sdl_) return false;
    // Drawing is queued inside SDL until flushed.
    SDL_RenderFlush(sdl_);
    return readPixels(out);
}

bool HeadlessBackend::readPixels(Image& out) const
{
    out = Image();
    if (!surface_) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(size_t(width_) * height_ * 4);
    if (SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0) {
        out = Image();
        return false;
    }
    return true;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) const
{
    Image image;
    if (!readPixels(image)) return false;
    return savePngFile(path, image, false);
}

double HeadlessBackend::waitForNextFrame(double interval)
{
    // Virtual time runs as fast as the machine allows, except while real-time
    // work is pending: then it may not get ahead of the wall clock, so a
    // script's wait covers a real download as it would on a phone.
    if (realTimeWorkPending()) {
        double now = realSeconds();
        if (realAnchor_ < 0) {
            realAnchor_ = now;
            virtualAnchor_ = virtualTime_;
        }
        // With anchors 100.0 real and 5.0 virtual, a 0.02 frame asked for at real 100.005 and
        // virtual 5.0 is 0.015 ahead, so it sleeps that long.
        double ahead = (virtualTime_ + interval - virtualAnchor_) - (now - realAnchor_);
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(ahead, 1.0)));
    } else {
        // Forgets the anchors, so the next pending work starts a fresh pair; virtual time gained
        // in between would otherwise count as being ahead and be slept off.
        realAnchor_ = -1;
    }
    virtualTime_ += interval;
    return interval;
}

} // namespace te
