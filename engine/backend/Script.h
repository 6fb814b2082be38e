// The headless script: one command a line, window points from the top-left.
//   down ID X Y · move ID X Y · up ID X Y · tap X Y · press X Y SECONDS
//   drag X1 Y1 X2 Y2 SECONDS · pinch CX CY FACTOR SECONDS · key NAME
//   keydown NAME · keyup NAME · hover X Y · resize W H
//   text WORDS · compose WORDS   (all of the line after "text ", UTF-8)
//   wait SECONDS · shot FILE.png · # comment
// Key names: engine/input/KeyNames.h.
//   tap @NAME · press @NAME SECONDS · drag @NAME DX DY SECONDS
//   wait @NAME SECONDS   (until NAME is shown, for at most SECONDS)
// @NAME is a path of node names ("@menu/album"), found when the line runs
// (ScriptTarget.h says how).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace te {

struct ScriptCommand
{
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Press,
        Drag,
        Pinch,
        Key,
        KeyDown,
        KeyUp,
        Hover,
        Resize,
        Wait,
        Shot,
        Text,
        Compose
    };
    Kind kind;
    int id = 0;                  // down, move, up
    Vec2 a, b;                   // points (b: drag end, or the drag's offset from a target)
    std::string target;          // tap, press, drag, wait: the node path after '@'; "" = the points
    std::string source;          // the script's file name, for messages
    float factor = 1;            // pinch
    float seconds = 0;           // press, drag, pinch, wait (with a target: the most it waits)
    std::string file;            // shot
    std::string text{};          // text, compose
    KeyCode key = KeyCode::None; // key, keydown, keyup
    uint8_t mods = 0;            // their KeyMod bits
    int width = 0, height = 0;   // resize
    int line = 0;                // source line, for messages
};

struct ScriptError
{
    std::string file;
    int line = 0;
    std::string message;
    // "file:line: message"; just the message for commands queued from code
    std::string text() const;
};

// Parses the whole script; false with the first bad line in `error`.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 ScriptError& error);
bool loadScriptFile(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error);

} // namespace te
