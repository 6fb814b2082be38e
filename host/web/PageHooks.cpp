// Calls the page (and its tests) make into the game: where a named widget is
// on the canvas, so a test taps it by name as a headless script does.
#include "engine/backend/ScriptTarget.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

extern "C" {

// "X Y" in canvas points (CSS pixels) of the centre of the node PATH names
// ("menu/album"), or "" with the reason logged when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* tintabel_find(const char* path)
{
    static std::string answer;
    te::Vec2 at;
    std::string error;
    if (!path || !te::resolveScriptTarget(path, at, error)) {
        std::fprintf(stderr, "tintabel: %s: %s\n", path ? path : "", error.c_str());
        answer.clear();
    } else {
        answer = std::to_string(at.x) + " " + std::to_string(at.y);
    }
    return answer.c_str();
}
}
