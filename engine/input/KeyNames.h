// Key names as scripts and help texts write them: "back", "enter", "space",
// "left", "right", "up", "down", "home", "end", "pageup", "pagedown", "+"
// (or "plus"), "-" (or "minus"), "[", "]", "?", "/" (or "slash"), "backspace",
// "f1" … "f12", "0" … "9",
// "a" … "z", each with any of the prefixes "shift+", "ctrl+" and "alt+"
// ("shift+1", "ctrl+s"). Case does not matter.
#pragma once

#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>

namespace te {

// False for a name that is none of the above.
bool parseKeyName(const std::string& name, KeyCode& code, uint8_t& mods);

} // namespace te
