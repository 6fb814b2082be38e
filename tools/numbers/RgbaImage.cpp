#include "RgbaImage.h"

#include "engine/platform/PngReader.h"
#include "engine/platform/PngWriter.h"

#include <fstream>
#include <iterator>

namespace tintabel::content {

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RgbaImage result;
    te::PngRefusal why;
    if (!te::decodePngPixels(bytes.data(), bytes.size(), result.width, result.height, result.pixels, &why)) {
        const bool unusable = why.fault == te::PngFault::NotPng || why.fault == te::PngFault::Size;
        error = path + (unusable ? ": not a PNG of a usable size" : ": not a readable PNG");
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
