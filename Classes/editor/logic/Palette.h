// The editor's 32 paint colours and the colour-string reader they are written in.
#pragma once

#include "editor/logic/Canvas.h"

#include <string_view>

inline constexpr int kPaletteSize = 32;

// Two hex digits per channel; any character that is not 0-9 or a-f (upper case
// and a missing character included) counts as 0, so "00000" is black.
Rgb ColorByString(std::string_view s);
// Entry i (0-based) of the palette, in button order.
std::string_view PaletteString(int i);
Rgb PaletteColor(int i);
