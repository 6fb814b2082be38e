// Decoded images in memory (8-bit RGBA, rows from the top) and their way into
// the shared PNG reader, for textures, and the shared PNG writer, for
// screenshots and render targets.
#pragma once

#include "engine/platform/PngReader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PngWriter.h" // PngPacking

namespace te {

struct Image
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel at (x, y) from the top-left; callers keep x, y in range.
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
    uint8_t* pixel(int x, int y) { return rgba.data() + (size_t(y) * width + x) * 4; }
};

// Decodes PNG bytes of any colour type into RGBA. Damaged or oversized data
// logs one line naming `what` and returns false, leaving `out` empty.
bool decodePng(const uint8_t* data, size_t size, Image& out, const std::string& what = "image");
// Reads a PNG through FileUtils (resource pack first, then disk).
bool loadPngFile(const std::string& name, Image& out);

// readPngSize for a file found through FileUtils.
bool readPngFileSize(const std::string& name, int& width, int& height);

// Encodes RGBA as PNG bytes; withAlpha false writes an RGB image (alpha dropped).
bool encodePng(const Image& image, bool withAlpha, std::vector<uint8_t>& out);
// Writes the image as a PNG through a temporary file beside `path` and a
// rename, so a reader never sees half a file. False (and one log line) on failure.
bool savePngFile(const std::string& path, const Image& image, bool withAlpha,
                 PngPacking packing = PngPacking::Default);

} // namespace te
