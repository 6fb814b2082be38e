#include "editor/logic/Palette.h"

namespace {
constexpr std::string_view kPalette[kPaletteSize] = {
    "00000",  "d50a16", "fd423e", "f21b64", "ff8cc7", "f208c6", "a125ac", "6839b3",
    "958cfa", "34458d", "0042f5", "007ec3", "00a6ef", "52828a", "006d83", "00bcd2",
    "00e4dd", "fafafa", "00da82", "00ff75", "219440", "86c355", "cddc4f", "ffe846",
    "ffc137", "da8926", "ff982d", "ff6e34", "ff9e84", "6a493f", "914e45", "888888",
};

int Digit(std::string_view s, size_t i)
{
    if (i >= s.size()) return 0;
    const char c = s[i];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}
} // namespace

Rgb ColorByString(std::string_view s)
{
    auto channel = [&](size_t i) { return uint8_t(16 * Digit(s, i) + Digit(s, i + 1)); };
    return Rgb{channel(0), channel(2), channel(4)};
}

std::string_view PaletteString(int i)
{
    return i >= 0 && i < kPaletteSize ? kPalette[i] : std::string_view();
}

Rgb PaletteColor(int i)
{
    return ColorByString(PaletteString(i));
}
