// tintabel-ui-pixels: turns a pixel pattern drawn as text into a PNG of one pixel
// per character, for the editor's stamp patterns (which must stay crisp cells).
//
//   tintabel-ui-pixels PATTERN.txt OUT.png
//
// Pattern text: "# …" lines are comments; "= K RRGGBB" gives the character K a
// colour; every other non-empty line is one row of pixels, top row first, where
// "." is transparent. All rows must be equally long.
#include "RgbaImage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using tintabel::content::RgbaImage;

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tintabel-ui-pixels: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return Fail("usage: tintabel-ui-pixels PATTERN.txt OUT.png");
    const std::string inPath = argv[1];
    std::ifstream in(inPath);
    if (!in) return Fail("cannot read " + inPath);

    std::map<char, uint32_t> colours;
    std::vector<std::string> rows;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = inPath + ":" + std::to_string(lineNo) + ": ";
        if (line[0] == '=') {
            // "= K RRGGBB"
            if (line.size() != 10 || line[1] != ' ' || line[3] != ' ' || line[2] == '.') {
                return Fail(where + "a colour line reads \"= K RRGGBB\"");
            }
            char* end = nullptr;
            const std::string hex = line.substr(4);
            const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
            if (*end != '\0') return Fail(where + "bad colour " + hex);
            colours[line[2]] = uint32_t(v);
            continue;
        }
        if (!rows.empty() && line.size() != rows.front().size()) return Fail(where + "rows differ in length");
        rows.push_back(line);
    }
    if (rows.empty()) return Fail(inPath + ": no pixel rows");
    if (rows.size() > 256 || rows.front().size() > 256)
        return Fail(inPath + ": a pattern is at most 256 a side");

    RgbaImage image(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const char k = rows[size_t(y)][size_t(x)];
            if (k == '.') continue;
            const auto it = colours.find(k);
            if (it == colours.end()) {
                return Fail(inPath + ": row " + std::to_string(y + 1) + " uses '" + std::string(1, k) +
                            "', which has no colour");
            }
            uint8_t* p = image.at(x, y);
            p[0] = uint8_t(it->second >> 16);
            p[1] = uint8_t(it->second >> 8);
            p[2] = uint8_t(it->second);
            p[3] = 255;
        }
    }
    std::string error;
    if (!tintabel::content::WriteRgbaPng(argv[2], image, error)) return Fail(error);
    return 0;
}
