// The colour of a palette number on its swatch: the game's classic rule, or,
// with the clear-numbers option, black or white by contrast ratio.
#pragma once

#include "board/logic/BoardTypes.h"

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(BoardColor c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(BoardColor a, BoardColor b);

inline constexpr BoardColor kNumberBlack{0, 0, 0};
inline constexpr BoardColor kNumberWhite{255, 255, 255};

// Black when red, green and blue are all above 189, white otherwise.
BoardColor ClassicNumberColour(BoardColor swatch);
// Whichever of black and white contrasts more with the swatch (black on a tie).
BoardColor ContrastNumberColour(BoardColor swatch);
// The number colour of a swatch under the rule the option picks.
BoardColor NumberColourFor(BoardColor swatch, bool clearNumbers);
