// Raw input as backends and scripts produce it, in window points from the
// top-left, queued until the director's next frame turns it into events.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace te {

struct RawInput
{
    // Hover: the pointer moved with no button down (no touch comes of it).
    // Text: typed text, committed (an input method's finished word, or a
    // key's character); Composing: the word an input method is still
    // composing, which replaces the last one ("" when it is given up).
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Hover, Text, Composing };
    Kind kind;
    int64_t finger = 0; // backend's own finger id (mouse, SDL finger, script id)
    Vec2 window{};      // window points from the top-left
    KeyCode key = KeyCode::None;
    uint8_t mods = KeyModNone; // keys: KeyMod bits
    std::string text{};        // Text, Composing: UTF-8
};

class InputQueue
{
public:
    void touchDown(int64_t finger, Vec2 window) { push(pointer(RawInput::Kind::Down, finger, window)); }
    void touchMove(int64_t finger, Vec2 window) { push(pointer(RawInput::Kind::Move, finger, window)); }
    void touchUp(int64_t finger, Vec2 window) { push(pointer(RawInput::Kind::Up, finger, window)); }
    void touchCancel(int64_t finger, Vec2 window) { push(pointer(RawInput::Kind::Cancel, finger, window)); }
    void hover(Vec2 window) { push(pointer(RawInput::Kind::Hover, 0, window)); }
    void keyDown(KeyCode key, uint8_t mods = KeyModNone)
    {
        push(keyInput(RawInput::Kind::KeyDown, key, mods));
    }
    void keyUp(KeyCode key, uint8_t mods = KeyModNone) { push(keyInput(RawInput::Kind::KeyUp, key, mods)); }
    // A key press and release.
    void keyPress(KeyCode key, uint8_t mods = KeyModNone)
    {
        keyDown(key, mods);
        keyUp(key, mods);
    }
    void text(std::string utf8) { push(textInput(RawInput::Kind::Text, std::move(utf8))); }
    void composing(std::string utf8) { push(textInput(RawInput::Kind::Composing, std::move(utf8))); }
    void push(const RawInput& input);
    // Hands over what was queued, leaving the queue empty.
    void take(std::vector<RawInput>& out);
    bool empty() const { return queue_.empty(); }

private:
    static RawInput pointer(RawInput::Kind kind, int64_t finger, Vec2 window)
    {
        RawInput r{kind};
        r.finger = finger;
        r.window = window;
        return r;
    }
    static RawInput keyInput(RawInput::Kind kind, KeyCode key, uint8_t mods)
    {
        RawInput r{kind};
        r.key = key;
        r.mods = mods;
        return r;
    }
    static RawInput textInput(RawInput::Kind kind, std::string utf8)
    {
        RawInput r{kind};
        r.text = std::move(utf8);
        return r;
    }
    std::vector<RawInput> queue_;
};

} // namespace te
