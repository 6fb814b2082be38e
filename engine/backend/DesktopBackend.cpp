// Sections: keys · the window and the displays · events · messages, screenshots
// and frame timing.
#include "engine/backend/DesktopBackend.h"

#include "engine/platform/Log.h"
#include "engine/platform/Pointer.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    placement_.width = width;
    placement_.height = height;
}

// ---- keys

// The keys the game hears besides the back key; others are dropped.
static KeyCode gameKey(SDL_Keycode k, uint16_t mod)
{
    if (k >= SDLK_0 && k <= SDLK_9) return digitKey(int(k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return digitKey(int(k - SDLK_KP_1) + 1);
    if (k >= SDLK_a && k <= SDLK_z) return letterKey(char('A' + (k - SDLK_a)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(k - SDLK_F1));
    switch (k) {
    case SDLK_KP_0:
        return KeyCode::Digit0;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return KeyCode::Minus;
    case SDLK_LEFTBRACKET:
        return KeyCode::BracketLeft;
    case SDLK_RIGHTBRACKET:
        return KeyCode::BracketRight;
    case SDLK_QUESTION:
        return KeyCode::Question;
    case SDLK_SLASH:
        // "?" is Shift and "/" on most layouts.
        return (mod & KMOD_SHIFT) ? KeyCode::Question : KeyCode::Slash;
    default:
        return KeyCode::None;
    }
}

static uint8_t gameMods(uint16_t mod)
{
    uint8_t m = KeyModNone;
    if (mod & KMOD_SHIFT) m |= KeyModShift;
    if (mod & KMOD_CTRL) m |= KeyModCtrl;
    if (mod & KMOD_ALT) m |= KeyModAlt;
    return m;
}

// Keys that type a character: while text input is on they come as text alone.
static bool typesCharacter(KeyCode code, uint8_t mods)
{
    if (mods & (KeyModCtrl | KeyModAlt)) return false;
    const int c = int(code);
    return (c >= int(KeyCode::Digit0) && c <= int(KeyCode::Digit9)) ||
           (c >= int(KeyCode::A) && c <= int(KeyCode::Z)) || code == KeyCode::Space ||
           code == KeyCode::Plus || code == KeyCode::Minus || code == KeyCode::BracketLeft ||
           code == KeyCode::BracketRight || code == KeyCode::Question || code == KeyCode::Slash;
}

// ---- the window and the displays

// Usable areas of the displays that exist now, desktop coordinates.
static std::vector<Rect> displayAreas()
{
    std::vector<Rect> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.emplace_back(float(r.x), float(r.y), float(r.w), float(r.h));
    }
    return out;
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
    // The input method draws its own candidate list beside the field.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        openError_ = SDL_GetError();
        logLine("window not opened: %s", openError_.c_str());
        return false;
    }
    placement_ = fitToDisplays(placement_, displayAreas());
    width_ = placement_.width;
    height_ = placement_.height;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (placement_.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    if (placement_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    fullScreen_ = placement_.fullScreen;
    const int x = placement_.positioned ? placement_.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = placement_.positioned ? placement_.y : int(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(title_.c_str(), x, y, width_, height_, flags);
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
    renderer_ = std::make_unique<Renderer>(sdl_);
    // Maximised or full screen, the window is already larger than asked.
    readWindowSize();
    if (!placement_.positioned) {
        SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
        placement_.positioned = true;
    }
    start_ = SDL_GetPerformanceCounter();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // SDL starts with text input on; the game turns it on for a field only.
    if (textInput_)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    audio_.open();
    // A computer's window is played with a mouse, even where a touch screen exists too.
    setPrimaryPointer(Pointer::Mouse);
    return true;
}

void DesktopBackend::readWindowSize()
{
    if (!window_ || !sdl_) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    pixelRatio_ = width_ > 0 && pw > 0 ? float(pw) / float(width_) : 1.f;
}

void DesktopBackend::noteWindowedGeometry()
{
    // Only a plain window's geometry is worth restoring; maximised or full
    // screen, the window manager's own restore size is kept.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    placement_.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (fullScreen_ || placement_.maximised) return;
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    placement_.positioned = true;
}

bool DesktopBackend::placement(WindowPlacement& out) const
{
    if (!window_) return false;
    out = placement_;
    out.fullScreen = fullScreen_;
    return true;
}

void DesktopBackend::setTitle(const std::string& title)
{
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void DesktopBackend::toggleFullScreen()
{
    if (!window_) return;
    if (!fullScreen_) noteWindowedGeometry();
    const bool on = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logLine("full screen not %s: %s", on ? "entered" : "left", SDL_GetError());
        return;
    }
    fullScreen_ = on;
    readWindowSize();
}

void DesktopBackend::close()
{
    audio_.close();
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

// ---- events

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
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                readWindowSize();
                noteWindowedGeometry();
                break;
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                events.minimised = true;
                events.restored = false;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                events.restored = true;
                events.minimised = false;
                readWindowSize();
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
            if (mouseDown_)
                input.touchMove(kMouseFinger, p);
            else if (!rightDown_)
                input.hover(p);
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
            gestures_.pinch(Vec2(float(mx), float(my)),
                            std::pow(GestureSynth::kWheelStepFactor, std::clamp(steps, -5.f, 5.f)),
                            GestureSynth::kWheelStepFrames);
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
            const SDL_Keycode k = e.key.keysym.sym;
            const uint16_t mod = e.key.keysym.mod;
            const bool down = e.type == SDL_KEYDOWN;
            const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (mod & KMOD_ALT);
            if (k == SDLK_F11 || altEnter) {
                if (down && !e.key.repeat) toggleFullScreen();
                break;
            }
            KeyCode code = KeyCode::None;
            if (k == SDLK_BACKSPACE && textInput_) {
                code = KeyCode::Backspace;
            } else if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                // Held, the back key would close screen after screen.
                if (down && e.key.repeat) break;
                code = KeyCode::Back;
            } else {
                // Held keys repeat (an arrow pans on), except Space, which is held to pan.
                code = gameKey(k, mod);
                if (code == KeyCode::Space && down && e.key.repeat) break;
            }
            if (code == KeyCode::None) break;
            if (textInput_ && typesCharacter(code, gameMods(mod))) break;
            if (down)
                input.keyDown(code, gameMods(mod));
            else
                input.keyUp(code, gameMods(mod));
            break;
        }
        case SDL_TEXTINPUT:
            if (textInput_) input.text(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (textInput_) input.composing(e.edit.text);
            break;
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

// ---- text input

void DesktopBackend::setTextInput(bool on, const Rect& area)
{
    Backend::setTextInput(on, area);
    if (!window_) return;
    if (on) {
        SDL_Rect r{int(area.origin.x), int(area.origin.y), int(area.size.width), int(area.size.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// ---- messages, screenshots and frame timing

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
