// Text layout and rasterisation for labels: UTF-8 decoding, per-character
// font choice, line breaking within a width, alignment, and drawing the
// result (with an optional shadow) into an RGBA image.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/text/FontLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace te {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A line of a laid-out text: [begin, end) in the text's characters, after
// decoding and with carriage returns dropped.
struct TextLine
{
    size_t begin, end;
};

struct TextStyle
{
    std::string family; // "" = the system's sans-serif
    float fontSize = 12;
    // 0 width: one line per paragraph, as wide as it is; 0 height: as tall as the lines.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    // Given, the text breaks into exactly these lines (those of its layout at
    // another size), not where this size's widths would break it: hinted
    // glyphs are not exactly proportional, so the same text in the same box
    // can wrap differently at another pixel size.
    std::vector<TextLine> keepLines;
};

struct TextShadow
{
    bool enabled = false;
    Color4B color{0, 0, 0, 128};
    Vec2 offset{2, -2}; // points, y up
    int blur = 0;       // box-blur radius in pixels
};

struct PlacedGlyph
{
    uint32_t codepoint;
    int face;       // index in the font chain; -1 = no face has it
    float x;        // pen position from the left of the box
    float baseline; // from the top of the box
};

struct TextLayout
{
    Size size; // the box: the dimensions where given, else the text's extent
    std::vector<PlacedGlyph> glyphs;
    FontScript script = FontScript::Default;
    int pixelSize = 12;
    int lineCount = 0;
    std::vector<TextLine> lines;
    float widestLine = 0; // the widest line's extent, which may pass a kept box's width
};

// Decodes UTF-8; malformed bytes become U+FFFD, so any byte string lays out.
std::vector<uint32_t> decodeUtf8(const std::string& text);
// The CJK glyph forms a text wants: Hangul → Korean, kana → Japanese, other
// Han → the current language's Chinese (or Japanese/Korean) forms.
FontScript scriptForText(const std::vector<uint32_t>& codepoints);

TextLayout layoutText(const std::string& text, const TextStyle& style);

struct RasterizedText
{
    Image image;
    // Where the image's bottom-left sits relative to the box's bottom-left,
    // in points: negative when a shadow reaches past the left or bottom edge.
    Vec2 origin;
};
RasterizedText rasterizeText(const TextLayout& layout, const TextStyle& style, Color4B color,
                             const TextShadow& shadow);

} // namespace te
