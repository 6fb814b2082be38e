#include "engine/render/Image.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

#include <cstdint>
#include <sys/stat.h>

namespace te {

namespace {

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
    PngRefusal why;
    if (decodePngPixels(data, size, out.width, out.height, out.rgba, &why)) return true;
    switch (why.fault) {
    case PngFault::NotPng:
        logLine("image not loaded: %s is not a PNG file", what.c_str());
        break;
    case PngFault::Damaged:
        logLine("image not loaded: %s is damaged", what.c_str());
        break;
    case PngFault::Size:
        logLine("image not loaded: %s has size %ux%u", what.c_str(), unsigned(why.width),
                unsigned(why.height));
        break;
    case PngFault::Layout:
        logLine("image not loaded: %s has an unsupported pixel layout", what.c_str());
        break;
    case PngFault::ReaderFailed:
    case PngFault::None:
        break;
    }
    return false;
}

namespace {

// Far above any image the game reads from disk: a larger file is not one.
constexpr uint64_t kMaxPngFileBytes = uint64_t(64) << 20;

// A file on disk is measured before it is read; the pack holds only its own.
std::vector<uint8_t> readBounded(const std::string& name)
{
    FileUtils& files = FileUtils::instance();
    const std::string full = files.fullPathForFilename(name);
    struct stat st = {};
    if (files.isAbsolutePath(full) && ::stat(full.c_str(), &st) == 0 &&
        uint64_t(st.st_size) > kMaxPngFileBytes)
        return {};
    return files.getDataFromFile(name);
}

} // namespace

bool loadPngFile(const std::string& name, Image& out)
{
    std::vector<uint8_t> bytes = readBounded(name);
    if (bytes.empty()) {
        out = Image();
        logLine("image not loaded: %s cannot be read (missing, empty, not a file or larger than %d MiB)",
                name.c_str(), int(kMaxPngFileBytes >> 20));
        return false;
    }
    return decodePng(bytes.data(), bytes.size(), out, name);
}

bool readPngFileSize(const std::string& name, int& width, int& height)
{
    std::vector<uint8_t> bytes = readBounded(name);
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
