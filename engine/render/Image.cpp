#include "engine/render/Image.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

#include <png.h>

#include <cstring>

namespace te {

namespace {

struct ReadCursor
{
    const uint8_t* data;
    size_t size, pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* cur = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cur->size - cur->pos < length) png_error(png, "truncated data");
    std::memcpy(out, cur->data + cur->pos, length);
    cur->pos += length;
}

void warnNothing(png_structp, png_const_charp) {}

bool holdsPixels(const Image& image)
{
    return !image.empty() && image.rgba.size() == size_t(image.width) * image.height * 4;
}

PixelFormat formatOf(bool withAlpha)
{
    return withAlpha ? PixelFormat::Rgba : PixelFormat::Rgb;
}

} // namespace

bool decodePng(const uint8_t* data, size_t size, Image& out, const std::string& what)
{
    out = Image();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logLine("image not loaded: %s is not a PNG file", what.c_str());
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnNothing);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadCursor cursor{data, size, 0};
    // Declared before setjmp so a longjmp back here sees the latest values.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        logLine("image not loaded: %s is damaged", what.c_str());
        return false;
    }
    png_set_read_fn(png, &cursor, readFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (!imageSizeAllowed(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        logLine("image not loaded: %s has size %ux%u", what.c_str(), unsigned(w), unsigned(h));
        return false;
    }
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        logLine("image not loaded: %s has an unsupported pixel layout", what.c_str());
        return false;
    }
    pixels.resize(size_t(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.width = int(w);
    out.height = int(h);
    out.rgba = std::move(pixels);
    return true;
}

bool loadPngFile(const std::string& name, Image& out)
{
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(name);
    if (bytes.empty()) {
        out = Image();
        logLine("image not loaded: %s cannot be read", name.c_str());
        return false;
    }
    return decodePng(bytes.data(), bytes.size(), out, name);
}

bool readPngSize(const uint8_t* data, size_t size, int& width, int& height)
{
    width = height = 0;
    // Signature (8), IHDR length (4) and type (4), then width and height, big-endian.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [data](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               uint32_t(data[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // PNG sizes are at most 2^31 - 1; anything larger is a damaged header.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool readPngFileSize(const std::string& name, int& width, int& height)
{
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(name);
    return readPngSize(bytes.data(), bytes.size(), width, height);
}

bool encodePng(const Image& image, bool withAlpha, std::vector<uint8_t>& out)
{
    out.clear();
    if (!holdsPixels(image)) return false;
    return encodePngPixels(image.rgba.data(), image.width, image.height, PixelFormat::Rgba,
                           formatOf(withAlpha), out);
}

bool savePngFile(const std::string& path, const Image& image, bool withAlpha, PngPacking packing)
{
    if (!holdsPixels(image)) {
        logLine("file not written: %s (no image to encode)", path.c_str());
        return false;
    }
    return writePngPixels(path, image.rgba.data(), image.width, image.height, PixelFormat::Rgba,
                          formatOf(withAlpha), packing);
}

} // namespace te
