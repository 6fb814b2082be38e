#include "engine/backend/DesktopBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace te {

// Raw finger ids: the mouse is 0, its emulated second finger pair sits below
// zero, touchscreen fingers far above, clear of the gesture synthesiser's.
static constexpr int64_t kMouseFinger = 0;
static constexpr int64_t kPinchA = -1, kPinchB = -2;
static constexpr int64_t kScreenFingerBase = int64_t(1) << 40;
// Half the distance of the emulated fingers when a right-button drag starts.
static constexpr float kPinchHalfSpan = 50.f;
// Points of right-button drag that double (up, right) or halve (down, left) it.
static constexpr float kPinchDoubling = 100.f;

// The emulated fingers' offset from the press point: they stay level either
// side of it, so the zoom is about the press point and nothing pans. Up and
// right spread them (zoom in), down and left close them (zoom out), and equal
// drags either way undo each other.
static Vec2 pinchOffset(Vec2 press, Vec2 cursor)
{
    float along = (cursor.x - press.x) - (cursor.y - press.y);
    float k = std::exp2(std::clamp(along / kPinchDoubling, -4.f, 4.f));
    return Vec2(kPinchHalfSpan * k, 0);
}

DesktopBackend::DesktopBackend(int width, int height, std::string title)
    : width_(width), height_(height), title_(std::move(title))
{
}

DesktopBackend::~DesktopBackend()
{
    close();
}

bool DesktopBackend::open()
{
    if (window_) return true;
    openError_.clear();
    // Touches stay touches and the mouse stays the mouse: no doubled events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        openError_ = SDL_GetError();
        logLine("window not opened: %s", openError_.c_str());
        return false;
    }
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        openError_ = SDL_GetError();
        logLine("window not opened: %s", openError_.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // No vsync: the loop paces itself to the director's frame interval, and
    // waiting for both would halve the rate on displays faster than 60 Hz.
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        openError_ = SDL_GetError();
        logLine("renderer not made: %s", openError_.c_str());
        close();
        return false;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    pixelRatio_ = width_ > 0 ? float(pw) / float(width_) : 1.f;
    renderer_ = std::make_unique<Renderer>(sdl_);
    start_ = SDL_GetPerformanceCounter();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    return true;
}

void DesktopBackend::close()
{
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last subsystem gone: SDL's own state (its D-Bus connection
        // among it) goes too, so the process ends clean.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    sdl_ = nullptr;
    window_ = nullptr;
}

void DesktopBackend::poll(InputQueue& input, BackendEvents& events)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            // The last of a burst wins: a window being mapped reports hidden,
            // then shown, in one poll, and that is no trip to the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                events.minimised = true;
                events.restored = false;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                events.restored = true;
                events.minimised = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_ && !rightDown_) {
                mouseDown_ = true;
                input.touchDown(kMouseFinger, Vec2(float(e.button.x), float(e.button.y)));
            } else if (e.button.button == SDL_BUTTON_RIGHT && !mouseDown_ && !rightDown_) {
                // Two fingers either side of the press point, spread or closed by the drag.
                rightDown_ = true;
                rightStart_ = Vec2(float(e.button.x), float(e.button.y));
                input.touchDown(kPinchA, rightStart_ - Vec2(kPinchHalfSpan, 0));
                input.touchDown(kPinchB, rightStart_ + Vec2(kPinchHalfSpan, 0));
            }
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p(float(e.motion.x), float(e.motion.y));
            if (mouseDown_) input.touchMove(kMouseFinger, p);
            if (rightDown_) {
                Vec2 offset = pinchOffset(rightStart_, p);
                input.touchMove(kPinchA, rightStart_ - offset);
                input.touchMove(kPinchB, rightStart_ + offset);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p(float(e.button.x), float(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input.touchUp(kMouseFinger, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT && rightDown_) {
                rightDown_ = false;
                Vec2 offset = pinchOffset(rightStart_, p);
                input.touchUp(kPinchA, rightStart_ - offset);
                input.touchUp(kPinchB, rightStart_ + offset);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (mouseDown_ || rightDown_ || gestures_.busy()) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            float steps = float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) break;
            gestures_.pinch(Vec2(float(mx), float(my)), std::pow(1.15f, std::clamp(steps, -5.f, 5.f)), 4);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised to the window; the finger id is the device's own.
            Vec2 p(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            int64_t f = kScreenFingerBase + (int64_t(e.tfinger.fingerId) & 0xFFFFFFFF);
            if (e.type == SDL_FINGERDOWN)
                input.touchDown(f, p);
            else if (e.type == SDL_FINGERMOTION)
                input.touchMove(f, p);
            else
                input.touchUp(f, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k != SDLK_ESCAPE && k != SDLK_BACKSPACE && k != SDLK_AC_BACK) break;
            if (e.type == SDL_KEYDOWN && e.key.repeat) break;
            if (e.type == SDL_KEYDOWN)
                input.keyDown(KeyCode::Back);
            else
                input.keyUp(KeyCode::Back);
            break;
        }
        case SDL_DROPFILE:
            if (e.drop.file) {
                std::string path = e.drop.file;
                SDL_free(e.drop.file);
                if (onDrop_) onDrop_(path);
            }
            break;
        default:
            break;
        }
    }
    gestures_.feed(input);
}

void DesktopBackend::showMessage(const std::string& text, const std::string& title)
{
    if (!window_ ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_) != 0)
        Backend::showMessage(text, title);
}

bool DesktopBackend::capture(Image& out)
{
    out = Image();
    if (!renderer_) return false;
    int w = 0, h = 0;
    if (!renderer_->readPixels(out.rgba, w, h)) return false;
    out.width = w;
    out.height = h;
    return true;
}

void DesktopBackend::present()
{
    if (sdl_) SDL_RenderPresent(sdl_);
}

double DesktopBackend::now() const
{
    return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}

double DesktopBackend::waitForNextFrame(double interval)
{
    double t = now();
    if (lastFrame_ >= 0) {
        double due = lastFrame_ + interval;
        if (t < due) {
            SDL_Delay(Uint32(std::max(0.0, (due - t) * 1000.0)));
            t = now();
        }
    }
    // A stall (a debugger, a slow load) must not throw the game ahead by seconds.
    double dt = lastFrame_ < 0 ? interval : std::min(t - lastFrame_, 0.1);
    lastFrame_ = t;
    return dt;
}

} // namespace te
