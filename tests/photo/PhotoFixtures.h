// Small real image files made in memory for the photo tests: PNG through
// lodepng, JPEG through libjpeg, an EXIF block with one orientation tag, and
// header patches that forge sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <jpeglib.h>
#include <lodepng.h>
#include <string>
#include <vector>

namespace photofix {

struct Rgba
{
    uint8_t r, g, b, a;
};

// width x height RGBA from a colour function of (x, y).
inline std::vector<uint8_t> Paint(int width, int height, const std::function<Rgba(int, int)>& colour)
{
    std::vector<uint8_t> px(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            uint8_t* p = &px[(size_t(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return px;
}

inline std::string Png(const std::vector<uint8_t>& rgba, int width, int height)
{
    unsigned char* out = nullptr;
    size_t size = 0;
    lodepng_encode32(&out, &size, rgba.data(), unsigned(width), unsigned(height));
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

// An EXIF block ("Exif\0\0", little-endian TIFF, IFD0 with the orientation).
inline std::string ExifBlock(int orientation)
{
    const uint8_t b[] = {'E', 'x',  'i',  'f', 0,
                         0,   'I',  'I',  42,  0,
                         8,   0,    0,    0,   1,
                         0,   0x12, 0x01, 3,   0,
                         1,   0,    0,    0,   uint8_t(orientation),
                         0,   0,    0,    0,   0,
                         0,   0};
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// A PNG with an eXIf chunk (the EXIF block without its lead) after IHDR.
inline std::string PngWithOrientation(const std::vector<uint8_t>& rgba, int width, int height,
                                      int orientation)
{
    const std::string png = Png(rgba, width, height);
    const std::string tiff = ExifBlock(orientation).substr(6);
    unsigned char* chunk = nullptr;
    size_t chunkSize = 0;
    lodepng_chunk_create(&chunk, &chunkSize, unsigned(tiff.size()), "eXIf",
                         reinterpret_cast<const unsigned char*>(tiff.data()));
    std::string out =
        png.substr(0, 33) + std::string(reinterpret_cast<char*>(chunk), chunkSize) + png.substr(33);
    free(chunk);
    return out;
}

// Baseline JPEG of the RGB channels; orientation 0 writes no EXIF block.
inline std::string Jpeg(const std::vector<uint8_t>& rgba, int width, int height, int orientation = 0,
                        int quality = 95)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    if (orientation) {
        const std::string exif = ExifBlock(orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          unsigned(exif.size()));
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&rgba[size_t(c.next_scanline) * width * 4]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

inline void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes[at + i] = char(uint8_t(value >> (8 * (count - 1 - i))));
}

// Rewrites the sides in a PNG's IHDR (its CRC is left stale, as a forger would).
inline std::string ForgePngSize(std::string png, uint32_t width, uint32_t height)
{
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    return png;
}

// Rewrites the sides in a baseline JPEG's SOF0 marker.
inline std::string ForgeJpegSize(std::string jpeg, uint16_t width, uint16_t height)
{
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (uint8_t(jpeg[i]) == 0xFF && uint8_t(jpeg[i + 1]) == 0xC0) {
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            break;
        }
    return jpeg;
}

} // namespace photofix
