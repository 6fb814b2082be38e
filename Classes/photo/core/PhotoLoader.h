// The one loader of photos from outside (album picks on the desktop, the CLI):
// PNG or JPEG told apart by content, turned upright by the EXIF orientation,
// refused from the header before any pixel is decoded when too large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace photo {

constexpr int kMaxPhotoSide = 16384;                      // either side of the file
constexpr int64_t kMaxPhotoPixels = int64_t(4096) * 4096; // pixels decoded
// JPEGs decode at the smallest scale (1/8, 1/4, 1/2, 1/1) that keeps the short
// side at least this long: eight pixels a cell at the largest grid, which the
// averaging turns into the same cells a full decode would give, at a fraction
// of the time. A 12 megapixel photo decodes at a quarter of its size.
constexpr int kJpegShortSide = 640;
// Files above this are refused before they are read.
constexpr size_t kMaxPhotoFileBytes = size_t(256) << 20;

// Sides 1..kMaxPhotoSide and at most kMaxPhotoPixels: what a decoded photo
// (or one handed over by a host) may measure.
constexpr bool PhotoSizeAllowed(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxPhotoSide && height <= kMaxPhotoSide &&
           width * height <= kMaxPhotoPixels;
}

struct PhotoImage
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, rows from the top, upright
};

// False with out empty and the reason in *error ("not a PNG or JPEG image",
// "damaged JPEG: …", "image side of 0", …) when the bytes are refused.
bool DecodePhoto(const uint8_t* data, size_t size, PhotoImage& out, std::string* error = nullptr);
// Reads and decodes a file; *error then starts with the path.
bool LoadPhotoFile(const std::string& path, PhotoImage& out, std::string* error = nullptr);

} // namespace photo
