// Camera frames as a host hands them to the game: NV21, rows bottom first,
// the way a phone's camera delivers them. A host whose camera gives RGBA (a
// browser) or an image (the desktop's virtual camera) encodes them here; a
// device giving I420 repacks them.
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
