// In-place turns of an n × n square of 4-byte pixels, row 0 on top.
#pragma once

#include <cstdint>

// new[r][c] = old[r][n - 1 - c]
void PixelDataFilpX(uint8_t* data, int n);
// A quarter turn clockwise as shown: new[r][c] = old[n - 1 - c][r]
void PixelDataRotate90(uint8_t* data, int n);
// new[r][c] = old[n - 1 - r][n - 1 - c]
void PixelDataRotate180(uint8_t* data, int n);
// new[r][c] = old[c][n - 1 - r]
void PixelDataRotate270(uint8_t* data, int n);

namespace photo {
// The mirror first, then the rotation (90, 180 or 270; any other value none),
// as the preview sprite shows them.
void OrientSquare(uint8_t* data, int n, bool mirrorX, int orientation);
} // namespace photo
