// Renders short runs of text from a system font into coverage bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintabel::content {

// Coverage of one rendered text run: 0 (no ink) to 255 (full ink), rows from the top.
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};

// Finds a font file through fontconfig for a pattern such as "DejaVu Sans:bold".
// Empty when fontconfig knows no file for it.
std::string FindFontFile(const std::string& pattern);

class GlyphText
{
public:
    GlyphText();
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    // Opens the font at a pixel size. False, with a message in error, when FreeType
    // cannot open or size it.
    bool Open(const std::string& fontFile, int pixelSize, std::string& error);

    // Renders text (ASCII) on one line and trims it to its ink. A run with no ink
    // (spaces only) comes back empty.
    Coverage Render(const std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tintabel::content
