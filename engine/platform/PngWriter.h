// The PNG writer every part of the game and its tools uses: packed 8-bit RGB
// or RGBA pixels, rows from the top, into a non-interlaced 8-bit PNG. Each
// packing below gives equal bytes for equal pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace te {

// Bytes a pixel: 3 for RGB, 4 for RGBA.
enum class PixelFormat { Rgb = 3, Rgba = 4 };

// How the rows are filtered and compressed; the pixels read back the same.
enum class PngPacking {
    // libpng's defaults: a filter picked for every row, zlib at its default
    // level. What the content tools and screenshots write.
    Default,
    // For pictures made of blocks of equal pixels (a picture blown up f
    // times): each row filtered against the one above and zlib's run-length
    // strategy. Several times faster than Default on such a picture and about
    // as small; large on photographs.
    Blocks,
};

// Largest side written; a picture the game draws stays far below it.
constexpr int kMaxPngSide = 16384;

// Encodes width x height pixels laid out as `from` into a PNG of colour type
// `to`; RGBA written as RGB drops the alpha. False, with `out` empty, when the
// data is null, a side is outside 1..kMaxPngSide, RGB is asked to become RGBA,
// or libpng fails.
bool encodePngPixels(const uint8_t* pixels, int width, int height, PixelFormat from, PixelFormat to,
                     std::vector<uint8_t>& out, PngPacking packing = PngPacking::Default);

// encodePngPixels, then writeFileAtomically. False, with one log line and any
// earlier file at `path` left whole, when either fails.
bool writePngPixels(const std::string& path, const uint8_t* pixels, int width, int height, PixelFormat from,
                    PixelFormat to, PngPacking packing = PngPacking::Default);

} // namespace te
