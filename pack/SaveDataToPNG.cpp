// libpng encodes into memory; the bytes then go to a temporary file that is
// renamed over the target, so a reader never sees half an image.
#include "pack/SaveDataToPNG.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

void AppendBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}

void NoFlush(png_structp) {}

// Kept free of C++ objects with destructors between setjmp and longjmp.
bool EncodePng(const unsigned char* rgb, int width, int height, std::vector<uint8_t>* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(width) * 3;
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgb + size_t(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteThroughTemp(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temp = path + ".temp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false; // a full disk makes no progress: give up rather than spin
        else
            done += size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace

bool saveDataToPNG(const std::string& path, const unsigned char* rgb, int width, int height)
{
    // libpng's own limit is 2^31 - 1 per edge; the game's images stay far below this one.
    constexpr int kMaxEdge = 16384;
    if (path.empty() || !rgb || width <= 0 || height <= 0 || width > kMaxEdge || height > kMaxEdge) {
        te::logLine("saveDataToPNG: refused %s (%dx%d)", path.c_str(), width, height);
        return false;
    }
    te::FileUtils& files = te::FileUtils::instance();
    const std::string full = files.isAbsolutePath(path) ? path : files.writablePath() + path;
    std::vector<uint8_t> png;
    png.reserve(size_t(width) * size_t(height) + 1024);
    if (!EncodePng(rgb, width, height, &png)) {
        te::logLine("saveDataToPNG: could not encode %s", full.c_str());
        return false;
    }
    if (!WriteThroughTemp(full, png)) {
        te::logLine("saveDataToPNG: could not write %s", full.c_str());
        return false;
    }
    return true;
}
