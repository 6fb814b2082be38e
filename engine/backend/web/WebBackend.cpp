#include "engine/backend/web/WebBackend.h"

#include "engine/backend/FrameDriver.h"
#include "engine/platform/Pointer.h"

#include <emscripten.h>

#include <algorithm>

namespace te {

// The page keeps one history entry of its own above the page itself; the
// browser's back (a button, a phone's gesture) pops it, which counts one back
// key and pushes the entry again, so leaving the board never leaves the page.
// clang-format off
EM_JS(void, te_web_install_back, (), {
    if (Module.teBackCount !== undefined) return;
    Module.teBackCount = 0;
    history.pushState({tintabel: 1}, "");
    window.addEventListener("popstate", function() {
        Module.teBackCount++;
        history.pushState({tintabel: 1}, "");
    });
});

EM_JS(int, te_web_take_backs, (), {
    var n = Module.teBackCount | 0;
    Module.teBackCount = 0;
    return n;
});

EM_JS(int, te_web_viewport_width, (), { return window.innerWidth | 0; });
// A browser on a computer points with a mouse; one on a phone or tablet with a finger.
EM_JS(int, te_web_fine_pointer, (), {
    return window.matchMedia && window.matchMedia("(pointer: fine)").matches ? 1 : 0;
});
EM_JS(int, te_web_viewport_height, (), { return window.innerHeight | 0; });
// clang-format on

WebBackend::WebBackend(int width, int height, std::string title)
    : DesktopBackend(width, height, std::move(title))
{
}

bool WebBackend::open()
{
    WindowPlacement place;
    place.width = std::max(1, te_web_viewport_width());
    place.height = std::max(1, te_web_viewport_height());
    setPlacement(place);
    if (!DesktopBackend::open()) return false;
    setPrimaryPointer(te_web_fine_pointer() ? Pointer::Mouse : Pointer::Finger);
    te_web_install_back();
    return true;
}

void WebBackend::poll(InputQueue& input, BackendEvents& events)
{
    DesktopBackend::poll(input, events);
    for (int n = te_web_take_backs(); n > 0; --n) {
        input.keyDown(KeyCode::Back, KeyModNone);
        input.keyUp(KeyCode::Back, KeyModNone);
    }
}

// The browser calls once per animation frame; there is nothing to wait for.
double WebBackend::waitForNextFrame(double interval)
{
    const double t = now();
    const double dt = lastFrame_ < 0 ? interval : std::min(t - lastFrame_, 0.1);
    lastFrame_ = t;
    return dt;
}

std::unique_ptr<Backend> makeWindowBackend(int width, int height, std::string title)
{
    return std::make_unique<WebBackend>(width, height, std::move(title));
}

} // namespace te
