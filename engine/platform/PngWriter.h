// The PNG writer every part of the game and its tools uses: packed 8-bit RGB
// or RGBA pixels, rows from the top, into a non-interlaced 8-bit PNG with
// libpng's default filters and compression, so equal pixels give equal bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace te {

// Bytes a pixel: 3 for RGB, 4 for RGBA.
enum class PixelFormat { Rgb = 3, Rgba = 4 };

// Largest side written; a picture the game draws stays far below it.
constexpr int kMaxPngSide = 16384;

// Encodes width x height pixels laid out as `from` into a PNG of colour type
// `to`; RGBA written as RGB drops the alpha. False, with `out` empty, when the
// data is null, a side is outside 1..kMaxPngSide, RGB is asked to become RGBA,
// or libpng fails.
bool encodePngPixels(const uint8_t* pixels, int width, int height, PixelFormat from, PixelFormat to,
                     std::vector<uint8_t>& out);

// encodePngPixels, then writeFileAtomically. False, with one log line and any
// earlier file at `path` left whole, when either fails.
bool writePngPixels(const std::string& path, const uint8_t* pixels, int width, int height, PixelFormat from,
                    PixelFormat to);

} // namespace te
