// Key codes the game hears. The back key keeps the code 6 the game compares with.
#pragma once

namespace te {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Menu = 15,
};

} // namespace te
