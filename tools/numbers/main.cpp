// tintabel-numbers: draws the board's cell numbers 1 … N from a system font into
// one texture and writes its property-list atlas (frames "num_1.png" … ).
//
//   tintabel-numbers OUT.png OUT.plist [--count N] [--size PX] [--font PATTERN] [--color RRGGBB]
#include "Atlas.h"
#include "GlyphText.h"
#include "RgbaImage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace tintabel::content;

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tintabel-numbers: %s\n", message.c_str());
    return 1;
}

bool ParseColor(const std::string& hex, uint8_t rgb[3])
{
    if (hex.size() != 6) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    if (*end != '\0') return false;
    rgb[0] = uint8_t(v >> 16);
    rgb[1] = uint8_t(v >> 8);
    rgb[2] = uint8_t(v);
    return true;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::string outPng, outPlist, fontPattern = "DejaVu Sans:bold";
    int count = 50, size = 28;
    uint8_t rgb[3] = {60, 60, 60};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count" && hasValue) {
            count = std::atoi(argv[++i]);
        } else if (arg == "--size" && hasValue) {
            size = std::atoi(argv[++i]);
        } else if (arg == "--font" && hasValue) {
            fontPattern = argv[++i];
        } else if (arg == "--color" && hasValue) {
            if (!ParseColor(argv[++i], rgb)) return Fail("--color takes six hex digits");
        } else if (!arg.empty() && arg[0] != '-' && outPng.empty()) {
            outPng = arg;
        } else if (!arg.empty() && arg[0] != '-' && outPlist.empty()) {
            outPlist = arg;
        } else {
            return Fail("usage: tintabel-numbers OUT.png OUT.plist [--count N] [--size PX] [--font PATTERN] "
                        "[--color RRGGBB]");
        }
    }
    if (outPng.empty() || outPlist.empty())
        return Fail("usage: tintabel-numbers OUT.png OUT.plist [options]");
    if (count < 1 || count > 999) return Fail("--count must be 1 to 999");
    if (size < 6 || size > 200) return Fail("--size must be 6 to 200 pixels");

    const std::string fontFile = FindFontFile(fontPattern);
    if (fontFile.empty()) return Fail("no font matches \"" + fontPattern + "\"");
    GlyphText text;
    std::string error;
    if (!text.Open(fontFile, size, error)) return Fail(error);

    std::vector<std::pair<std::string, RgbaImage>> pictures;
    for (int n = 1; n <= count; ++n) {
        const Coverage cov = text.Render(std::to_string(n));
        if (cov.width == 0) return Fail("font " + fontFile + " draws no digits");
        RgbaImage picture(cov.width, cov.height);
        for (int y = 0; y < cov.height; ++y) {
            for (int x = 0; x < cov.width; ++x) {
                uint8_t* p = picture.at(x, y);
                p[0] = rgb[0];
                p[1] = rgb[1];
                p[2] = rgb[2];
                p[3] = cov.values[size_t(y) * size_t(cov.width) + size_t(x)];
            }
        }
        pictures.emplace_back("num_" + std::to_string(n) + ".png", std::move(picture));
    }

    Atlas atlas;
    if (!PackAtlas(pictures, 256, 2, atlas)) return Fail("a number is wider than the texture");
    if (!WriteRgbaPng(outPng, atlas.texture, error)) return Fail(error);

    const std::string plist = AtlasPlist(atlas, BaseName(outPng));
    const std::string temp = outPlist + ".temp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << plist;
        file.flush();
        if (!file) {
            std::remove(temp.c_str());
            return Fail("cannot write " + outPlist);
        }
    }
    if (std::rename(temp.c_str(), outPlist.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail("cannot write " + outPlist);
    }
    return 0;
}
