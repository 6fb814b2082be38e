/*
 * Turns script text into a list of commands, one per line, stopping at the first line that breaks
 * the grammar. loadScriptFile() hands a file's text to parseScript(), which splits each line into
 * words, picks the command by the first word and has toFloat(), toInt() and toTarget() check most
 * arguments. The script is checked whole before the caller gets anything: out holds all the
 * commands or, after a parse error, none.
 */
#include "engine/backend/Script.h"

#include "engine/input/KeyNames.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace te {

std::string ScriptError::text() const
{
    if (file.empty()) return message;
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

// Takes the whole word or nothing: "12px", an empty word, infinities, NaN and magnitudes above 1e7
// fail, and out then keeps its old value.
bool toFloat(const std::string& s, float& out)
{
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = float(v);
    return true;
}

// Base 10, from -1000000 to 1000000 inclusive, so the narrowing to int loses nothing. "1.5" fails
// because strtol() stops at the dot and *end is not the terminator.
bool toInt(const std::string& s, int& out)
{
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || errno == ERANGE || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

// "@menu/album": '/'-separated names, none of them empty.
bool toTarget(const std::string& word, std::string& out)
{
    // The length test turns down a bare "@", so out has at least one character when front() and
    // back() look at it.
    if (word.size() < 2 || word[0] != '@') return false;
    out = word.substr(1);
    return out.front() != '/' && out.back() != '/' && out.find("//") == std::string::npos;
}

// Looks only at the @, so a malformed target such as "@a//b" still takes the node branch and gets
// the node-name message rather than one about numbers.
bool isTarget(const std::vector<std::string>& w)
{
    return w.size() > 1 && !w[1].empty() && w[1][0] == '@';
}

} // namespace

bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 ScriptError& error)
{
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the error names the line being parsed, counted from 1 with
    // blank lines and comments included.
    auto fail = [&](const std::string& message) {
        error = ScriptError{fileName, lineNo, message};
        out.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline() leaves the carriage return of a CRLF file on the line; text and compose take
        // their argument from the raw line, so it would end up in the text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& cmd = w[0];
        ScriptCommand c{};
        c.line = lineNo;
        c.source = fileName;
        // Reads consecutive words starting at `from` without checking that they exist: the word
        // count has to be tested first, as the conditions below do.
        auto nums = [&](size_t from, std::initializer_list<float*> dst) {
            size_t i = from;
            for (float* d : dst)
                if (!toFloat(w[i++], *d)) return false;
            return true;
        };
        if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (w.size() != 4) return fail(cmd + " needs ID X Y");
            if (!toInt(w[1], c.id)) return fail("bad finger id \"" + w[1] + "\"");
            if (!nums(2, {&c.a.x, &c.a.y})) return fail(cmd + ": X and Y must be numbers");
            c.kind = cmd == "down"   ? ScriptCommand::Kind::Down
                     : cmd == "move" ? ScriptCommand::Kind::Move
                                     : ScriptCommand::Kind::Up;
        } else if (cmd == "wait" && isTarget(w)) {
            if (!toTarget(w[1], c.target))
                return fail("bad node name \"" + w[1] + "\": @NAME or @NAME/NAME...");
            if (w.size() != 3 || !nums(2, {&c.seconds})) return fail("wait needs @NAME SECONDS");
            c.kind = ScriptCommand::Kind::Wait;
        } else if ((cmd == "tap" || cmd == "press" || cmd == "drag") && isTarget(w)) {
            if (!toTarget(w[1], c.target))
                return fail("bad node name \"" + w[1] + "\": @NAME or @NAME/NAME...");
            if (cmd == "tap") {
                if (w.size() != 2) return fail("tap needs X Y or @NAME");
                c.kind = ScriptCommand::Kind::Tap;
            } else if (cmd == "press") {
                if (w.size() != 3 || !nums(2, {&c.seconds})) return fail("press needs @NAME SECONDS");
                c.kind = ScriptCommand::Kind::Press;
            } else {
                // Here b is the DX DY offset, while in the coordinate form below it is the end
                // point X2 Y2. A non-empty target tells the two apart.
                if (w.size() != 5 || !nums(2, {&c.b.x, &c.b.y, &c.seconds}))
                    return fail("drag needs @NAME DX DY SECONDS");
                c.kind = ScriptCommand::Kind::Drag;
            }
        } else if (cmd == "tap") {
            if (w.size() != 3 || !nums(1, {&c.a.x, &c.a.y})) return fail("tap needs X Y");
            c.kind = ScriptCommand::Kind::Tap;
        } else if (cmd == "press") {
            if (w.size() != 4 || !nums(1, {&c.a.x, &c.a.y, &c.seconds}))
                return fail("press needs X Y SECONDS");
            c.kind = ScriptCommand::Kind::Press;
        } else if (cmd == "drag") {
            if (w.size() != 6 || !nums(1, {&c.a.x, &c.a.y, &c.b.x, &c.b.y, &c.seconds}))
                return fail("drag needs X1 Y1 X2 Y2 SECONDS");
            c.kind = ScriptCommand::Kind::Drag;
        } else if (cmd == "pinch") {
            if (w.size() != 5 || !nums(1, {&c.a.x, &c.a.y, &c.factor, &c.seconds}))
                return fail("pinch needs CX CY FACTOR SECONDS");
            // A factor such as 1e-60 passes toFloat()'s checks as a double but becomes 0 as a
            // float, and is caught here.
            if (!(c.factor > 0)) return fail("pinch FACTOR must be above 0");
            c.kind = ScriptCommand::Kind::Pinch;
        } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
            if (w.size() != 2 || !parseKeyName(w[1], c.key, c.mods))
                return fail(cmd +
                            " takes one key name (back, enter, space, left, +, shift+1, ctrl+s, f1, ...)");
            c.kind = cmd == "key"       ? ScriptCommand::Kind::Key
                     : cmd == "keydown" ? ScriptCommand::Kind::KeyDown
                                        : ScriptCommand::Kind::KeyUp;
        } else if (cmd == "text" || cmd == "compose") {
            // Everything after the one blank that ends the command, as it stands:
            // a leading or trailing space is typed too.
            const size_t at = raw.find(cmd) + cmd.size();
            // For "text" followed by two blanks and "hi", `at` is 4, the first blank, and
            // substr(5) keeps the second blank and "hi". With nothing after the command the result
            // is empty, which compose accepts and text does not.
            c.text = at < raw.size() ? raw.substr(at + 1) : std::string();
            if (c.text.empty() && cmd == "text") return fail("text needs the text to type");
            c.kind = cmd == "text" ? ScriptCommand::Kind::Text : ScriptCommand::Kind::Compose;
        } else if (cmd == "hover") {
            if (w.size() != 3 || !nums(1, {&c.a.x, &c.a.y})) return fail("hover needs X Y");
            c.kind = ScriptCommand::Kind::Hover;
        } else if (cmd == "resize") {
            if (w.size() != 3 || !toInt(w[1], c.width) || !toInt(w[2], c.height) || c.width < 1 ||
                c.height < 1)
                return fail("resize needs W H, whole numbers above 0");
            c.kind = ScriptCommand::Kind::Resize;
        } else if (cmd == "wait") {
            if (w.size() != 2 || !nums(1, {&c.seconds})) return fail("wait needs SECONDS");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (cmd == "shot") {
            if (w.size() != 2) return fail("shot needs one FILE.png (no spaces)");
            const std::string& f = w[1];
            // The length test refuses a bare ".png" and keeps size() - 4 from wrapping below zero.
            // The match is case-sensitive.
            if (f.size() <= 4 || f.compare(f.size() - 4, 4, ".png") != 0)
                return fail("shot file must end in .png");
            c.kind = ScriptCommand::Kind::Shot;
            c.file = f;
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        // Shared by the commands that read a duration; zero is allowed.
        if (c.seconds < 0) return fail(cmd + ": SECONDS must not be negative");
        out.push_back(c);
    }
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = ScriptError{path, 0, "cannot be read"};
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return parseScript(s.str(), path, out, error);
}

} // namespace te
