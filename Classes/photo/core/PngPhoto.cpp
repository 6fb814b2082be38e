// PNG through libpng, from memory. The header's sides are read from the bytes
// before libpng starts, so a refusal names the size rather than libpng's
// complaint, and nothing is allocated for a forged one.
#include "photo/core/PhotoDecoders.h"
#include "photo/core/PhotoSize.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace photo::detail {

namespace {

struct Cursor
{
    const uint8_t* data;
    size_t size, pos;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* cur = static_cast<Cursor*>(png_get_io_ptr(png));
    if (cur->size - cur->pos < length) png_error(png, "the file ends early");
    std::memcpy(out, cur->data + cur->pos, length);
    cur->pos += length;
}

// libpng's message is kept for the refusal; the jump back is libpng's own.
void OnError(png_structp png, png_const_charp message)
{
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

uint32_t BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct ReadStruct
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Reads the orientation of an eXIf chunk, which holds the EXIF block without
// its "Exif\0\0" lead.
int OrientationOf(png_structp png, png_infop info)
{
    png_uint_32 length = 0;
    png_bytep exif = nullptr;
    if (!png_get_eXIf_1(png, info, &length, &exif) || !exif || length == 0) return 1;
    std::string block("Exif\0\0", 6);
    block.append(reinterpret_cast<const char*>(exif), length);
    return ExifOrientation(reinterpret_cast<const uint8_t*>(block.data()), block.size());
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, PhotoImage& out, int* orientation, std::string& error)
{
    out = PhotoImage{};
    *orientation = 1;
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "damaged PNG: no image header";
        return false;
    }
    const int64_t w = BigEndian(data + 16), h = BigEndian(data + 20);
    error = SizeRefusal(w, h, w, h);
    if (!error.empty()) return false;

    std::string why;
    ReadStruct rs;
    rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, OnError, OnWarning);
    if (!rs.png || !(rs.info = png_create_info_struct(rs.png))) {
        error = "PNG reader could not start";
        return false;
    }
    Cursor cursor{data, size, 0};
    // Declared before setjmp so a jump back sees what was built.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(rs.png))) {
        error = "damaged PNG: " + why;
        return false;
    }
    png_set_read_fn(rs.png, &cursor, ReadBytes);
    png_set_user_limits(rs.png, kMaxPhotoSide, kMaxPhotoSide);
    png_read_info(rs.png, rs.info);
    png_uint_32 pw = 0, ph = 0;
    int depth = 0, type = 0;
    png_get_IHDR(rs.png, rs.info, &pw, &ph, &depth, &type, nullptr, nullptr, nullptr);
    if (int64_t(pw) != w || int64_t(ph) != h) {
        error = "damaged PNG: header read twice differently";
        return false;
    }
    if (depth == 16) png_set_strip_16(rs.png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(rs.png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(rs.png);
    const bool trns = png_get_valid(rs.png, rs.info, PNG_INFO_tRNS);
    if (trns) png_set_tRNS_to_alpha(rs.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(rs.png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !trns) png_set_filler(rs.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(rs.png);
    png_read_update_info(rs.png, rs.info);
    if (png_get_rowbytes(rs.png, rs.info) != size_t(w) * 4) {
        error = "PNG pixel layout not supported";
        return false;
    }
    pixels.resize(size_t(w) * size_t(h) * 4);
    rows.resize(size_t(h));
    for (size_t y = 0; y < size_t(h); ++y) rows[y] = pixels.data() + y * size_t(w) * 4;
    png_read_image(rs.png, rows.data());
    // The eXIf chunk may follow the pixels.
    png_read_end(rs.png, rs.info);
    *orientation = OrientationOf(rs.png, rs.info);
    out.width = int(w);
    out.height = int(h);
    out.rgba = std::move(pixels);
    return true;
}

} // namespace photo::detail
