// A node that shows text in the system font, in any language of the text
// table: per-character font fallback, wrapping within fixed dimensions,
// horizontal and vertical alignment, text colour and a shadow.
//
// The layout (and so the content size) follows every change at once; the
// pixels are drawn again only when the text or its style changed.
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

#include <limits>
#include <string>

namespace te {

class Label : public Node
{
public:
    // font: a fontconfig family ("" = the system's sans-serif). A zero
    // dimension lets the label grow along it.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    bool init() override;
    bool init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return style_.fontSize; }
    const std::string& getSystemFontName() const { return style_.family; }

    // The colour of the glyphs (default white); the node colour tints on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    bool isShadowEnabled() const { return shadow_.enabled; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return style_.dimensions; }
    void setWidth(float width) { setDimensions(width, style_.dimensions.height); }
    void setHeight(float height) { setDimensions(style_.dimensions.width, height); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(style_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    int getLineCount() const { return layout_.lineCount; }
    // The drawn pixels (RGBA from the top, shadow included) at the scale of
    // the last frame's output (1 before the first); renders first when stale.
    const Image& renderedImage();
    // How many times the pixels were drawn: tests check a redundant set costs nothing.
    int getRenderCount() const { return renders_; }
    // Output pixels per point the pixels were drawn for.
    float getRasterScale() const { return rasterScale_; }

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

private:
    void relayout();
    void render();

    std::string text_;
    TextStyle style_;
    Color4B textColor_ = Color4B::WHITE;
    TextShadow shadow_;
    TextLayout layout_;
    RasterizedText raster_;
    RefPtr<Texture> texture_;
    bool pixelsStale_ = true;
    int renders_ = 0;
    float rasterScale_ = 1;
    // The transform's linear part rasterScale_ was chosen for (none at first).
    float scaledForA_ = std::numeric_limits<float>::quiet_NaN();
    float scaledForB_ = std::numeric_limits<float>::quiet_NaN();
};

} // namespace te
