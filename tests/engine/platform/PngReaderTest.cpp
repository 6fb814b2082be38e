// The shared PNG reader on real PNG bytes written here with libpng: every
// colour type comes out as RGBA, refusals say why, and the eXIf chunk is
// handed over wherever it stands.
#include "engine/platform/PngReader.h"
#include "engine/platform/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <string>
#include <vector>

using namespace te;

namespace {

struct Layout
{
    int type, depth;
    bool interlaced = false;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> alphas = {}; // tRNS entries of a palette
};

void append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

bool writeRows(png_structp png, png_infop info, const Layout& l, int width, int height,
               std::vector<png_bytep>& rows, std::vector<uint8_t>* out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, append, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), l.depth, l.type,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!l.palette.empty()) png_set_PLTE(png, info, l.palette.data(), int(l.palette.size()));
    if (!l.alphas.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(l.alphas.data()), int(l.alphas.size()), nullptr);
    png_write_info(png, info);
    if (l.interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

// A width x height PNG of the given layout; `packed` holds its rows, each
// `packed.size() / height` bytes as the file stores them.
std::vector<uint8_t> writePng(const Layout& l, int width, int height, std::vector<uint8_t> packed)
{
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) rows.push_back(packed.data() + y * (packed.size() / height));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!writeRows(png, info, l, width, height, rows, &out)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> chunk(const std::string& type, const std::string& data)
{
    std::vector<uint8_t> out;
    auto be = [&out](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    be(uint32_t(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    be(uint32_t(crc32(0, out.data() + 4, uInt(out.size() - 4))));
    return out;
}

std::vector<uint8_t> withChunkAt(std::vector<uint8_t> png, size_t at, const std::vector<uint8_t>& c)
{
    png.insert(png.begin() + std::ptrdiff_t(at), c.begin(), c.end());
    return png;
}

std::vector<uint8_t> withSides(std::vector<uint8_t> png, uint32_t w, uint32_t h)
{
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = uint8_t(w >> (24 - 8 * i));
        png[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    return png;
}

// A real 2 x 2 RGBA image through the shared writer.
std::vector<uint8_t> smallPng()
{
    const std::vector<uint8_t> px(2 * 2 * 4, 90);
    std::vector<uint8_t> out;
    encodePngPixels(px.data(), 2, 2, PixelFormat::Rgba, PixelFormat::Rgba, out);
    return out;
}

} // namespace

TEST(PngPixelReader, EveryColourTypeComesOutAsRgba)
{
    struct Case
    {
        const char* name;
        Layout layout;
        std::vector<uint8_t> packed, rgba; // two pixels in one row
    };
    const std::vector<Case> cases = {
        {"grey", {PNG_COLOR_TYPE_GRAY, 8}, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey of 1 bit", {PNG_COLOR_TYPE_GRAY, 1}, {0x40}, {0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey with alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
         {10, 20, 30, 40},
         {10, 10, 10, 20, 30, 30, 30, 40}},
        {"palette with tRNS",
         {PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 2, 3}, {4, 5, 6}}, {128}},
         {0, 1},
         {1, 2, 3, 128, 4, 5, 6, 255}},
        {"RGB of 16 bits",
         {PNG_COLOR_TYPE_RGB, 16},
         {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 1, 0, 2, 0, 3, 0},
         {0x12, 0x56, 0x9a, 255, 1, 2, 3, 255}},
        {"interlaced RGBA",
         {PNG_COLOR_TYPE_RGBA, 8, true},
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> png = writePng(c.layout, 2, 1, c.packed);
        ASSERT_FALSE(png.empty()) << c.name;
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        PngRefusal why;
        EXPECT_TRUE(decodePngPixels(png.data(), png.size(), w, h, rgba, &why))
            << c.name << ": " << why.detail;
        EXPECT_EQ(w, 2) << c.name;
        EXPECT_EQ(h, 1) << c.name;
        EXPECT_EQ(rgba, c.rgba) << c.name;
    }
}

TEST(PngPixelReader, RefusalsSayWhyAndLeaveNothing)
{
    const std::vector<uint8_t> png = smallPng();
    std::vector<uint8_t> damaged = png;
    for (size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5a;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        PngFault fault;
        int64_t width, height;
    };
    const std::vector<Case> cases = {
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, PngFault::NotPng, 0, 0},
        {"signature only", {png.begin(), png.begin() + 20}, PngFault::Damaged, 0, 0},
        {"side of 0", withSides(png, 0, 2), PngFault::Size, 0, 2},
        {"side above the limit", withSides(png, kMaxImageSide + 1, 1), PngFault::Size, kMaxImageSide + 1, 1},
        {"bomb of 5000 x 5000", withSides(png, 5000, 5000), PngFault::Size, 5000, 5000},
        {"cut in its pixels", {png.begin(), png.begin() + 45}, PngFault::Damaged, 2, 2},
        {"damaged pixels", damaged, PngFault::Damaged, 2, 2},
    };
    for (const Case& c : cases) {
        int w = 7, h = 7;
        std::vector<uint8_t> rgba(4, 1), exif(4, 1);
        PngRefusal why;
        EXPECT_FALSE(decodePngPixels(c.bytes.data(), c.bytes.size(), w, h, rgba, &why, &exif)) << c.name;
        EXPECT_EQ(why.fault, c.fault) << c.name;
        EXPECT_EQ(why.width, c.width) << c.name;
        EXPECT_EQ(why.height, c.height) << c.name;
        EXPECT_EQ(why.fault == PngFault::Damaged, !why.detail.empty()) << c.name << ": " << why.detail;
        EXPECT_TRUE(w == 0 && h == 0 && rgba.empty() && exif.empty()) << c.name;
    }
    int w = 7, h = 7;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(decodePngPixels(nullptr, 0, w, h, rgba));
    EXPECT_TRUE(decodePngPixels(png.data(), png.size(), w, h, rgba));
    EXPECT_EQ(rgba, std::vector<uint8_t>(2 * 2 * 4, 90));
}

TEST(PngPixelReader, ExifChunkIsHandedOverBeforeOrAfterThePixels)
{
    const std::vector<uint8_t> png = smallPng();
    const std::string tiff("II*\0\x08\0\0\0", 8);
    const std::vector<uint8_t> exifChunk = chunk("eXIf", tiff);
    // After IHDR (8 + 25 bytes) and just before IEND (the last 12).
    for (size_t at : {size_t(33), png.size() - 12}) {
        const std::vector<uint8_t> bytes = withChunkAt(png, at, exifChunk);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba, exif;
        ASSERT_TRUE(decodePngPixels(bytes.data(), bytes.size(), w, h, rgba, nullptr, &exif)) << at;
        EXPECT_EQ(std::string(exif.begin(), exif.end()), tiff) << at;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba, exif(3, 1);
    ASSERT_TRUE(decodePngPixels(png.data(), png.size(), w, h, rgba, nullptr, &exif));
    EXPECT_TRUE(exif.empty());
}

TEST(PngPixelReader, HeaderSizeIsReadWithoutDecoding)
{
    const std::vector<uint8_t> png = smallPng();
    int w = 0, h = 0;
    EXPECT_TRUE(readPngSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Only the header is needed; a side of 0 or above 2^31 - 1 is no PNG size.
    const std::vector<uint8_t> big = withSides(png, 40000, 30000);
    EXPECT_TRUE(readPngSize(big.data(), 24, w, h));
    EXPECT_EQ(w, 40000);
    for (const std::vector<uint8_t>& bad : {withSides(png, 0, 2), withSides(png, 0x80000000u, 2),
                                            std::vector<uint8_t>(png.begin(), png.begin() + 23)}) {
        EXPECT_FALSE(readPngSize(bad.data(), bad.size(), w, h));
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}
