// The virtual camera's frame: an image fitted inside the frame on black
// (transparency laid on white), encoded once as NV21 the way a phone's camera
// delivers it.
#pragma once

#include <cstdint>
#include <vector>

// rgba: width × height pixels, rows from the top. The frame holds
// frameWidth × frameHeight luma bytes, then V, U pairs per 2 × 2 block
// (full-range BT.601, each pair the mean of its block), rows bottom first, as
// the game's conversion expects. Empty when a size is not positive or a frame
// side is odd.
std::vector<uint8_t> EncodeVirtualFrame(const uint8_t* rgba, int width, int height, int frameWidth,
                                        int frameHeight);

// A top-row-first I420 image (Y, then U, then V planes) repacked as NV21,
// bottom row first. Sides must be even.
void RepackI420AsNv21(const uint8_t* i420, int width, int height, uint8_t* nv21);
