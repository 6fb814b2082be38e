#include "RgbaImage.h"

#include "engine/platform/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tintabel::content {

namespace {

// Pictures this large are a damaged header, not art.
constexpr png_uint_32 kMaxSide = 16384;

struct FileCloser
{
    void operator()(FILE* f) const
    {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp: each step that can jump lives in a function of
// its own with nothing on its frame that changes after the setjmp.
bool ReadHeader(png_structp png, png_infop info, FILE* file, png_uint_32& w, png_uint_32& h)
{
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    return true;
}

bool DecodeRows(png_structp png, png_infop info, RgbaImage& image)
{
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(image.width) * 4) return false;
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[size_t(y)] = image.at(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool WriteRgbaPng(const std::string& path, const RgbaImage& image, std::string& error)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "image has no pixels";
        return false;
    }
    if (!te::writePngPixels(path, image.pixels.data(), image.width, image.height, te::PixelFormat::Rgba,
                            te::PixelFormat::Rgba)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadRgbaPng(const std::string& path, RgbaImage& image, std::string& error)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return false;
    }
    png_uint_32 w = 0, h = 0;
    if (!ReadHeader(png, info, file.get(), w, h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": not a PNG of a usable size";
        return false;
    }
    RgbaImage result{int(w), int(h)};
    const bool ok = DecodeRows(png, info, result);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = path + ": not a readable PNG";
        return false;
    }
    image = std::move(result);
    return true;
}

void BlendOver(RgbaImage& dst, const RgbaImage& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = src.at(sx, sy);
            uint8_t* d = dst.at(dx, dy);
            const int a = s[3];
            const int da = d[3];
            const int outA = a + da * (255 - a) / 255;
            if (outA == 0) continue;
            for (int c = 0; c < 3; ++c) {
                d[c] = uint8_t((s[c] * a + d[c] * da * (255 - a) / 255) / outA);
            }
            d[3] = uint8_t(outA);
        }
    }
}

} // namespace tintabel::content
