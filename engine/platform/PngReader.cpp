// libpng reads from memory; the sides are taken from the header bytes first so
// a refusal names the size, not libpng's complaint.
#include "engine/platform/PngReader.h"

#include "engine/core/Check.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace te {

namespace {

bool hasSignature(const uint8_t* data, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// After the signature (8): IHDR's length (4) and type (4), then its width and
// height. False when that chunk is not there.
bool headerSides(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = bigEndian(data + 16);
    height = bigEndian(data + 20);
    return true;
}

// Everything the read changes lives here, outside the frame libpng jumps to.
struct ReadState
{
    const uint8_t* data;
    size_t size, pos;
    uint32_t width, height; // from the header bytes
    std::vector<uint8_t>* rgba;
    std::vector<uint8_t>* exif;
    std::vector<png_bytep> rows;
    PngFault fault = PngFault::None;
    std::string why;
};

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    if (st->size - st->pos < length) png_error(png, "the file ends early");
    std::memcpy(out, st->data + st->pos, length);
    st->pos += length;
}

// libpng's message is kept for the refusal; the jump back is libpng's own.
void onError(png_structp png, png_const_charp message)
{
    auto* st = static_cast<ReadState*>(png_get_error_ptr(png));
    st->why = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void warnNothing(png_structp, png_const_charp) {}

void keepExif(png_structp png, png_infop info, std::vector<uint8_t>& exif)
{
    png_uint_32 length = 0;
    png_bytep chunk = nullptr;
    if (png_get_eXIf_1(png, info, &length, &chunk) && chunk) exif.assign(chunk, chunk + length);
}

// libpng reports errors by longjmp: nothing on this frame has a destructor or
// is needed after the jump.
bool readRows(png_structp png, png_infop info, ReadState* st)
{
    if (setjmp(png_jmpbuf(png))) {
        st->fault = PngFault::Damaged;
        return false;
    }
    png_set_read_fn(png, st, readBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (w != st->width || h != st->height) png_error(png, "header read twice differently");
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS);
    if (trns) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        st->fault = PngFault::Layout;
        return false;
    }
    st->rgba->resize(size_t(w) * h * 4);
    st->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = st->rgba->data() + size_t(y) * w * 4;
    png_read_image(png, st->rows.data());
    // The eXIf chunk may follow the pixels; only then is the info wanted.
    png_read_end(png, st->exif ? info : nullptr);
    if (st->exif) keepExif(png, info, *st->exif);
    return true;
}

} // namespace

bool decodePngPixels(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                     PngRefusal* refusal, std::vector<uint8_t>* exif)
{
    width = height = 0;
    rgba.clear();
    if (exif) exif->clear();
    PngRefusal ignored;
    PngRefusal& why = refusal ? *refusal : ignored;
    why = PngRefusal();
    auto refuse = [&](PngFault fault, std::string detail) {
        why.fault = fault;
        why.detail = std::move(detail);
        std::vector<uint8_t>().swap(rgba);
        if (exif) exif->clear();
        return false;
    };
    if (!hasSignature(data, size)) return refuse(PngFault::NotPng, {});
    uint32_t w = 0, h = 0;
    if (!headerSides(data, size, w, h)) return refuse(PngFault::Damaged, "no image header");
    why.width = w;
    why.height = h;
    if (!imageSizeAllowed(w, h)) return refuse(PngFault::Size, {});

    ReadState st{data, size, 0, w, h, &rgba, exif, {}, PngFault::None, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, onError, warnNothing);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return refuse(PngFault::ReaderFailed, {});
    }
    const bool ok = readRows(png, info, &st);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return refuse(st.fault, st.why);
    TE_CHECK(rgba.size() == size_t(w) * h * 4);
    width = int(w);
    height = int(h);
    return true;
}

bool readPngSize(const uint8_t* data, size_t size, int& width, int& height)
{
    width = height = 0;
    uint32_t w = 0, h = 0;
    if (!hasSignature(data, size) || !headerSides(data, size, w, h)) return false;
    // PNG sizes are at most 2^31 - 1; anything larger is a damaged header.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace te
