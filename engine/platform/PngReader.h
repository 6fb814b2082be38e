// The PNG reader every part of the game and its tools uses: PNG bytes of any
// colour type into packed 8-bit RGBA, rows from the top, with the size limits
// every decoded image keeps, and the size a PNG header declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace te {

// Largest side and pixel count accepted, so a forged header cannot ask for
// gigabytes before a single row is read: 16384 on a side, 64 MiB of RGBA.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(4096) * 4096;
// Both sides in 1..kMaxImageSide and the area within kMaxImagePixels.
constexpr bool imageSizeAllowed(int64_t w, int64_t h)
{
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

// Why decodePngPixels refused the bytes.
enum class PngFault {
    None,
    NotPng,       // no PNG signature
    Damaged,      // no image header, or libpng failed on the data
    Size,         // the header's sides fail imageSizeAllowed
    Layout,       // the pixels do not come out as 4 bytes each
    ReaderFailed, // libpng could not start
};

struct PngRefusal
{
    PngFault fault = PngFault::None;
    int64_t width = 0, height = 0; // the header's sides, once read
    std::string detail;            // what was damaged, for PngFault::Damaged
};

// Decodes PNG bytes into width x height RGBA pixels. The header's sides are
// checked before libpng starts, so nothing is allocated for a forged one.
// False, with the outputs empty and the reason in *refusal, when refused.
// With `exif` set, it receives the eXIf chunk (an EXIF block without its
// "Exif\0\0" lead, before or after the pixels), empty when there is none.
bool decodePngPixels(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                     PngRefusal* refusal = nullptr, std::vector<uint8_t>* exif = nullptr);

// The size a PNG declares in its header, without decoding a pixel: false
// (sizes zero) when the bytes do not start with a PNG signature and IHDR.
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);

} // namespace te
