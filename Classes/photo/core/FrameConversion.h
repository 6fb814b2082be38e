// The camera frame conversion: NV21 (a luma plane, then interleaved V, U
// pairs for each 2 x 2 block) into 4-byte pixels, bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>

// dst receives width * height pixels of 4 bytes (c0, c1, c2, 255); output row
// height - 1 - i holds source row i. The gains are the game's own: 177/100 on V
// into byte 0 and 140/100 on U into byte 2, each division truncating, each
// byte clamped. Sides must be positive and even (src then holds
// width * height * 3 / 2 bytes); any other size writes nothing.
void nv21_to_rgba(int width, int height, const uint8_t* src, uint8_t* dst);
