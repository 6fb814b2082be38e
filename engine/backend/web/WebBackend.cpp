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

// The text box: what it hears waits in a queue of [kind, text] pairs, "t"
// typed, "c" composing (the word so far), "b" a backspace; the poll takes it.
EM_JS(void, te_web_text_start, (int x, int y, int w, int h), {
    var box = Module.teTextBox;
    if (!box) {
        box = document.createElement("input");
        box.type = "text";
        box.setAttribute("autocomplete", "off");
        box.setAttribute("autocorrect", "off");
        box.setAttribute("autocapitalize", "off");
        box.setAttribute("spellcheck", "false");
        box.setAttribute("aria-label", "search");
        box.style.cssText = "position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;z-index:1";
        Module.teTextQueue = [];
        var queue = Module.teTextQueue;
        box.addEventListener("compositionupdate", function(e) { queue.push(["c", e.data || ""]); });
        box.addEventListener("compositionend", function(e) {
            queue.push(["c", ""]);
            if (e.data) queue.push(["t", e.data]);
            box.value = "";
        });
        box.addEventListener("input", function(e) {
            if (e.isComposing) return;
            if (e.inputType == "deleteContentBackward") queue.push(["b", ""]);
            else if (e.data) queue.push(["t", e.data]);
            box.value = "";
        });
        Module.teTextBox = box;
    }
    box.style.left = x + "px";
    box.style.top = y + "px";
    box.style.width = Math.max(w, 1) + "px";
    box.style.height = Math.max(h, 1) + "px";
    if (!box.parentNode) document.body.appendChild(box);
    box.value = "";
    box.focus();
});

EM_JS(void, te_web_text_stop, (), {
    var box = Module.teTextBox;
    if (!box) return;
    box.blur();
    if (box.parentNode) box.parentNode.removeChild(box);
    Module.teTextQueue.length = 0;
});

// The next queued happening: its kind ('t', 'c', 'b') with its text in buf;
// 0 when none is left.
EM_JS(int, te_web_text_next, (char* buf, int size), {
    var queue = Module.teTextQueue;
    if (!queue || !queue.length) return 0;
    var item = queue.shift();
    stringToUTF8(item[1], buf, size);
    return item[0].charCodeAt(0);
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
    char text[256];
    for (int kind; (kind = te_web_text_next(text, int(sizeof text))) != 0;) {
        if (!textInputOn()) continue;
        if (kind == 't')
            input.text(text);
        else if (kind == 'c')
            input.composing(text);
        else if (kind == 'b')
            input.keyPress(KeyCode::Backspace);
    }
}

void WebBackend::setTextInput(bool on, const Rect& area)
{
    DesktopBackend::setTextInput(on, area);
    if (on)
        te_web_text_start(int(area.origin.x), int(area.origin.y), int(area.size.width),
                          int(area.size.height));
    else
        te_web_text_stop();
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
