// Draws glyphs of the colour emoji font into RGBA images.
//
// The font is a colour bitmap font with one fixed strike (109 px); code point
// sequences (flags, ZWJ sequences, keycaps) become a single glyph only through
// the font's ligature rules, so every sequence is shaped before it is drawn.
#pragma once

#include "RgbaImage.h"

#include <memory>
#include <string>
#include <vector>

namespace catbuild {

class EmojiRenderer
{
public:
    // Opens the font file. ok() tells whether it is usable; error() says why not.
    explicit EmojiRenderer(const std::string& fontPath);
    ~EmojiRenderer();
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    bool ok() const;
    const std::string& error() const;

    // Draws the glyph of the sequence. False, with the reason in *why, when the
    // font has no single colour glyph for it.
    bool Render(const std::vector<uint32_t>& sequence, RgbaImage& out, std::string* why) const;

    // The emoji font fontconfig knows, else the usual Debian path; "" if neither exists.
    static std::string FindFont();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace catbuild
