// How different two colours look: CIE L*a*b* (D65) and the CIEDE2000 formula.
#pragma once

#include <cstdint>

namespace photo {

struct Lab
{
    double L = 0, a = 0, b = 0;
};

// An sRGB colour given as 0x00RRGGBB.
Lab RgbToLab(uint32_t rgb);
// CIEDE2000 with kL = kC = kH = 1. Below about 1 most people see no
// difference; at 3 two swatches side by side are hard to tell apart.
double DeltaE2000(const Lab& x, const Lab& y);

// Palette colours closer than this are taken as looking alike.
constexpr double kAlikeDeltaE = 3.0;

} // namespace photo
