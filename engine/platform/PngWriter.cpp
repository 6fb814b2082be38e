// libpng encodes into memory; the bytes go to disk in one atomic write.
#include "engine/platform/PngWriter.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

#include <png.h>
#include <zlib.h>

namespace te {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

void warnNothing(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing on this frame has a destructor or
// changes after the setjmp.
bool encodeRows(png_structp png, png_infop info, const uint8_t* pixels, int width, int height,
                PixelFormat from, PixelFormat to, PngPacking packing, std::vector<uint8_t>* out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    if (packing == PngPacking::Blocks) {
        // A repeated row filters to zeros and runs of zeros are all RLE
        // looks for: no per-row filter trial, no long match search.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(png, Z_RLE);
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 to == PixelFormat::Rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng skips the fourth byte of each input pixel itself.
    if (from == PixelFormat::Rgba && to == PixelFormat::Rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t stride = size_t(width) * size_t(from);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * stride));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool encodePngPixels(const uint8_t* pixels, int width, int height, PixelFormat from, PixelFormat to,
                     std::vector<uint8_t>& out, PngPacking packing)
{
    out.clear();
    if (!pixels || width < 1 || height < 1 || width > kMaxPngSide || height > kMaxPngSide) return false;
    if (from == PixelFormat::Rgb && to == PixelFormat::Rgba) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnNothing);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const bool ok = encodeRows(png, info, pixels, width, height, from, to, packing, &out);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

bool writePngPixels(const std::string& path, const uint8_t* pixels, int width, int height, PixelFormat from,
                    PixelFormat to, PngPacking packing)
{
    std::vector<uint8_t> bytes;
    if (!encodePngPixels(pixels, width, height, from, to, bytes, packing)) {
        logLine("file not written: %s (no %dx%d image to encode)", path.c_str(), width, height);
        return false;
    }
    if (!writeFileAtomically(path, bytes)) {
        logLine("file not written: %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace te
