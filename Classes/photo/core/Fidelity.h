// How faithful a numbered picture is to the photo it came from.
#pragma once

#include <cstdint>

namespace photo {

struct Fidelity
{
    double meanDeltaE = 0.0; // CIEDE2000, averaged over the photo's opaque cells
    int colours = 0;         // distinct colours of the picture, background aside
    int alikePairs = 0;      // pairs of them closer than kAlikeDeltaE
};

// square: the photo averaged to n x n cells (get_image_square_data); picture:
// n x n RGBA of what it became, where a transparent or white pixel is a
// background cell, shown white. Both rows from the top.
Fidelity MeasureFidelity(const uint8_t* square, const uint8_t* picture, int n);

} // namespace photo
