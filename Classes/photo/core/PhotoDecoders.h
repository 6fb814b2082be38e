// Inside the loader: one decoder per format and the orientation step.
#pragma once

#include "photo/core/PhotoLoader.h"

namespace photo::detail {

// Each fills out (unrotated) and *orientation (the EXIF value, 1 when absent),
// or answers false with the reason.
bool DecodePng(const uint8_t* data, size_t size, PhotoImage& out, int* orientation, std::string& error);
bool DecodeJpeg(const uint8_t* data, size_t size, PhotoImage& out, int* orientation, std::string& error);

// The orientation tag of an EXIF block (starting "Exif\0\0"); 1 when the block
// is damaged or has none.
int ExifOrientation(const uint8_t* data, size_t size);
// Turns an image stored with EXIF orientation 2..8 upright; 1 and unknown
// values leave it as it is.
void ApplyOrientation(PhotoImage& image, int orientation);

} // namespace photo::detail
