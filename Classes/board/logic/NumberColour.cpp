/*
 * Picks black or white for a number, either by a fixed channel threshold or by comparing the
 * swatch's contrast with both. The contrast path turns each channel into linear light through a
 * table and weights the three into a luminance.
 */
#include "board/logic/NumberColour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// sRGB channel to linear light, for each of the 256 channel values.
const std::array<double, 256>& LinearTable()
{
    // Built on the first call and kept, so later lookups cost no pow.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

} // namespace

double RelativeLuminance(BoardColor c)
{
    const auto& lin = LinearTable();
    return 0.2126 * lin[c.r] + 0.7152 * lin[c.g] + 0.0722 * lin[c.b];
}

double ContrastRatio(BoardColor a, BoardColor b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

BoardColor ClassicNumberColour(BoardColor s)
{
    return (s.r > 189 && s.g > 189 && s.b > 189) ? kNumberBlack : kNumberWhite;
}

BoardColor ContrastNumberColour(BoardColor s)
{
    // Mid grey (128, 128, 128) has about 5.3 against black and 3.9 against white, so it takes
    // black, where the classic rule gives white.
    return ContrastRatio(s, kNumberBlack) >= ContrastRatio(s, kNumberWhite) ? kNumberBlack : kNumberWhite;
}

BoardColor NumberColourFor(BoardColor swatch, bool clearNumbers)
{
    return clearNumbers ? ContrastNumberColour(swatch) : ClassicNumberColour(swatch);
}
