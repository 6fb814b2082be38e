// Raw input as backends and scripts produce it, in window points from the
// top-left, queued until the director's next frame turns it into events.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <vector>

namespace te {

struct RawInput
{
    // Hover: the pointer moved with no button down (no touch comes of it).
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Hover };
    Kind kind;
    int64_t finger = 0; // backend's own finger id (mouse, SDL finger, script id)
    Vec2 window;        // window points from the top-left
    KeyCode key = KeyCode::None;
    uint8_t mods = KeyModNone; // keys: KeyMod bits
};

class InputQueue
{
public:
    void touchDown(int64_t finger, Vec2 window) { push({RawInput::Kind::Down, finger, window}); }
    void touchMove(int64_t finger, Vec2 window) { push({RawInput::Kind::Move, finger, window}); }
    void touchUp(int64_t finger, Vec2 window) { push({RawInput::Kind::Up, finger, window}); }
    void touchCancel(int64_t finger, Vec2 window) { push({RawInput::Kind::Cancel, finger, window}); }
    void hover(Vec2 window) { push({RawInput::Kind::Hover, 0, window}); }
    void keyDown(KeyCode key, uint8_t mods = KeyModNone)
    {
        push({RawInput::Kind::KeyDown, 0, {}, key, mods});
    }
    void keyUp(KeyCode key, uint8_t mods = KeyModNone) { push({RawInput::Kind::KeyUp, 0, {}, key, mods}); }
    // A key press and release.
    void keyPress(KeyCode key, uint8_t mods = KeyModNone)
    {
        keyDown(key, mods);
        keyUp(key, mods);
    }
    void push(const RawInput& input);
    // Hands over what was queued, leaving the queue empty.
    void take(std::vector<RawInput>& out);
    bool empty() const { return queue_.empty(); }

private:
    std::vector<RawInput> queue_;
};

} // namespace te
