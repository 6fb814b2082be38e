// JPEG through libjpeg, from memory, at the smallest scale that keeps the
// short side at least kJpegShortSide. Errors jump back here instead of ending
// the process; a file that ends early or whose entropy data is corrupt is
// refused rather than shown half grey.
#include "photo/core/PhotoDecoders.h"
#include "photo/core/PhotoSize.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace photo::detail {

namespace {

// Memory a decoder may take: progressive files hold every coefficient of the
// full-size image, so a forged header must not reach gigabytes.
constexpr long kMaxDecoderMemory = 512L << 20;
// A progressive file may repeat scans without end; real ones have a dozen.
constexpr int kMaxScans = 500;

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int warning = 0; // the first warning that makes the pixels untrustworthy
};

void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level != -1) return;
    const int code = err->base.msg_code;
    if (err->warning == 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE))
        err->warning = code;
}

void OnProgress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 2);
}

std::string MessageOf(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX] = {};
    cinfo->err->format_message(cinfo, text);
    return text;
}

int OrientationOf(j_decompress_ptr cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ExifOrientation(m->data, m->data_length);
    return 1;
}

// Picks scale 1/8, 1/4, 1/2 or 1/1, the first whose short side is long enough.
void ChooseScale(j_decompress_ptr cinfo)
{
    for (unsigned denom : {8u, 4u, 2u, 1u}) {
        cinfo->scale_num = 1;
        cinfo->scale_denom = denom;
        jpeg_calc_output_dimensions(cinfo);
        if (std::min(cinfo->output_width, cinfo->output_height) >= unsigned(kJpegShortSide)) return;
    }
}

// Adobe writes CMYK inverted, which is what nearly every CMYK JPEG is.
void CmykToRgba(std::vector<uint8_t>& pixels)
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned k = pixels[i + 3];
        pixels[i] = uint8_t(pixels[i] * k / 255);
        pixels[i + 1] = uint8_t(pixels[i + 1] * k / 255);
        pixels[i + 2] = uint8_t(pixels[i + 2] * k / 255);
        pixels[i + 3] = 255;
    }
}

} // namespace

// What the libjpeg calls of one step read and leave.
struct JpegWork
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    int header = 0;
    uint8_t* pixels = nullptr;
};

// Runs one step of libjpeg calls; false when libjpeg stopped at an error and
// jumped back. Nothing with a destructor lives in this frame nor in a step,
// so the jump skips no clean-up (and WebAssembly's exception handling allows
// setjmp only in such a function).
bool Guarded(jpeg_decompress_struct& cinfo, ErrorManager& err, JpegWork& work,
             void (*step)(jpeg_decompress_struct&, JpegWork&))
{
    if (setjmp(err.jump)) return false;
    step(cinfo, work);
    return true;
}

void ReadHeader(jpeg_decompress_struct& cinfo, JpegWork& work)
{
    jpeg_mem_src(&cinfo, work.data, static_cast<unsigned long>(work.size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    work.header = jpeg_read_header(&cinfo, TRUE);
    if (work.header == JPEG_HEADER_OK) ChooseScale(&cinfo);
}

void ReadScanlines(jpeg_decompress_struct& cinfo, JpegWork& work)
{
    const size_t w = cinfo.output_width, h = cinfo.output_height;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[4];
        const size_t at = cinfo.output_scanline;
        const size_t count = std::min<size_t>(4, h - at);
        for (size_t r = 0; r < count; ++r) rows[r] = work.pixels + (at + r) * w * 4;
        if (jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count)) == 0) break;
    }
}

// After a jump back: the reason, and the decoder's memory freed.
bool Refuse(jpeg_decompress_struct& cinfo, const ErrorManager& err, std::string& error)
{
    const std::string refusal =
        cinfo.image_width || cinfo.image_height || err.base.msg_code == JERR_EMPTY_IMAGE
            ? SizeRefusal(cinfo.image_width, cinfo.image_height, 0, 0)
            : std::string();
    error = !refusal.empty()                      ? refusal
            : cinfo.input_scan_number > kMaxScans ? std::string("damaged JPEG: too many scans")
                                                  : "damaged JPEG: " + MessageOf(j_common_ptr(&cinfo));
    jpeg_destroy_decompress(&cinfo);
    return false;
}

bool DecodeJpeg(const uint8_t* data, size_t size, PhotoImage& out, int* orientation, std::string& error)
{
    out = PhotoImage{};
    *orientation = 1;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    JpegWork work;
    work.data = data;
    work.size = size;
    auto create = [](jpeg_decompress_struct& c, JpegWork&) { jpeg_create_decompress(&c); };
    if (!Guarded(cinfo, err, work, create)) return Refuse(cinfo, err, error);
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    if (!Guarded(cinfo, err, work, ReadHeader)) return Refuse(cinfo, err, error);
    if (work.header != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        error = "damaged JPEG: no image";
        return false;
    }
    error = SizeRefusal(cinfo.image_width, cinfo.image_height, cinfo.output_width, cinfo.output_height);
    if (!error.empty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    *orientation = OrientationOf(&cinfo);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    auto start = [](jpeg_decompress_struct& c, JpegWork&) { jpeg_start_decompress(&c); };
    if (!Guarded(cinfo, err, work, start)) return Refuse(cinfo, err, error);
    const size_t w = cinfo.output_width, h = cinfo.output_height;
    if (cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        error = "JPEG colour layout not supported";
        return false;
    }
    std::vector<uint8_t> pixels(w * h * 4);
    work.pixels = pixels.data();
    if (!Guarded(cinfo, err, work, ReadScanlines)) return Refuse(cinfo, err, error);
    const bool whole = cinfo.output_scanline == cinfo.output_height && err.warning == 0;
    auto finish = [](jpeg_decompress_struct& c, JpegWork&) { jpeg_finish_decompress(&c); };
    if (whole && !Guarded(cinfo, err, work, finish)) return Refuse(cinfo, err, error);
    const int warning = err.warning;
    jpeg_destroy_decompress(&cinfo);
    if (!whole) {
        error = warning == JWRN_JPEG_EOF ? "damaged JPEG: the file ends early" : "damaged JPEG: corrupt data";
        return false;
    }
    if (cmyk) CmykToRgba(pixels);
    out.width = int(w);
    out.height = int(h);
    out.rgba = std::move(pixels);
    return true;
}

} // namespace photo::detail
