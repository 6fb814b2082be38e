// Key codes the game hears. The back key keeps the code 6 the game compares with.
#pragma once

#include <cstdint>

namespace te {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Backspace = 16, // only while text input is on; otherwise it is the back key
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Enter = 35,
    Space = 59,
    Home = 60,
    End = 61,
    PageUp = 62,
    PageDown = 63,
    Plus = 64,  // "+", the "=" key that holds it, the keypad's
    Minus = 65, // "-" and the keypad's
    BracketLeft = 66,
    BracketRight = 67,
    Question = 68, // "?", however the layout reaches it
    Slash = 69,    // "/" with no Shift
    F1 = 71,       // F1 … F12 follow each other
    F11 = 81,
    F12 = 82,
    Digit0 = 100, // Digit0 … Digit9 follow each other (the keypad's too)
    Digit9 = 109,
    A = 120, // A … Z follow each other
    Z = 145,
};

// Modifier keys held with a key.
enum KeyMod : uint8_t {
    KeyModNone = 0,
    KeyModShift = 1,
    KeyModCtrl = 2,
    KeyModAlt = 4,
};

inline KeyCode digitKey(int digit)
{
    return KeyCode(int(KeyCode::Digit0) + digit);
}
inline KeyCode letterKey(char upper)
{
    return KeyCode(int(KeyCode::A) + (upper - 'A'));
}
// 0 … 9 for a digit key, else −1.
inline int keyDigit(KeyCode code)
{
    int d = int(code) - int(KeyCode::Digit0);
    return d >= 0 && d <= 9 ? d : -1;
}

} // namespace te
