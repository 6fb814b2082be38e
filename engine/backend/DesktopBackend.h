// An SDL2 window, resizable, that can be maximised and made full screen (F11
// or Alt+Enter toggle the desktop's full screen; the game never hears those).
// The mouse and the touchscreen become touches, the mouse moving with no
// button down a hover; Escape and Backspace are the back key, other keys
// arrive with their modifiers; the mouse wheel makes a two-finger pinch about
// the cursor, a drag with the right button one about the press point (up or
// right zooms in, down or left out); closing the window ends the loop; files
// dropped on the window go to a handler the host sets. Sounds go to SDL's audio
// device; without one the window opens all the same, silent. While text input
// is on, SDL's text input (and the desktop's input method, its candidates
// beside the field) types the text, Backspace is Backspace, and keys that type
// a character arrive only as text.
#pragma once

#include "engine/audio/SdlAudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/backend/GestureSynth.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace te {

class DesktopBackend : public Backend
{
public:
    DesktopBackend(int width, int height, std::string title);
    ~DesktopBackend() override;

    bool open() override;
    void close() override;
    Renderer* renderer() override { return renderer_.get(); }
    Size windowSize() const override { return Size(float(width_), float(height_)); }
    float pixelRatio() const override { return pixelRatio_; }
    void poll(InputQueue& input, BackendEvents& events) override;
    bool capture(Image& out) override;
    void present() override;
    double now() const override;
    double waitForNextFrame(double interval) override;
    bool isHeadless() const override { return false; }
    AudioOutput* audio() override { return audio_.isOpen() ? &audio_ : nullptr; }
    SdlAudioOutput& audioDevice() { return audio_; }
    void showMessage(const std::string& text, const std::string& title) override;
    void setDropHandler(std::function<void(const std::string&)> handler) override
    {
        onDrop_ = std::move(handler);
    }
    void setTitle(const std::string& title) override;
    void setPlacement(const WindowPlacement& placement) override { placement_ = placement; }
    void setTextInput(bool on, const Rect& area) override;
    bool placement(WindowPlacement& out) const override;
    void toggleFullScreen();

private:
    void readWindowSize();
    void noteWindowedGeometry();
    int width_, height_;
    WindowPlacement placement_; // asked for at open, then the windowed geometry as it changes
    bool fullScreen_ = false;
    std::string title_;
    float pixelRatio_ = 1.f;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::function<void(const std::string&)> onDrop_;
    GestureSynth gestures_;
    SdlAudioOutput audio_;
    bool mouseDown_ = false, rightDown_ = false;
    Vec2 rightStart_;
    double lastFrame_ = -1;
    uint64_t start_ = 0;
};

} // namespace te
