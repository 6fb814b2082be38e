// The page's canvas as the game's window: SDL2's emscripten driver, the same
// input mapping as the desktop window (touch, mouse, wheel, keys), the canvas
// filling the browser's viewport at its device pixel ratio and refitted when
// the viewport changes; the browser's back button is the back key, and the
// browser paces the frames. While text input is on, a hidden text box of the
// page over the field has the focus, so the browser's input method and a
// phone's on-screen keyboard type into the game: keys typed on a keyboard
// come through SDL, composed words and on-screen typing through the box.
#pragma once

#include "engine/backend/DesktopBackend.h"

namespace te {

class WebBackend : public DesktopBackend
{
public:
    WebBackend(int width, int height, std::string title);
    bool open() override;
    void poll(InputQueue& input, BackendEvents& events) override;
    double waitForNextFrame(double interval) override;
    void setTextInput(bool on, const Rect& area) override;

private:
    double lastFrame_ = -1;
};

} // namespace te
