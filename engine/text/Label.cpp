#include "engine/text/Label.h"

#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace te {

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    return createAutoreleased<Label>(text, font, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init()
{
    return init("", "", 12, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    text_ = text;
    style_.family = font;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    relayout();
    return true;
}

void Label::relayout()
{
    layout_ = layoutText(text_, style_);
    setContentSize(layout_.size);
    pixelsStale_ = true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontSize(float size)
{
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    relayout();
}

void Label::setTextColor(const Color4B& color)
{
    if (color == textColor_) return;
    textColor_ = color;
    pixelsStale_ = true;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    TextShadow s;
    s.enabled = true;
    s.color = color;
    s.offset = Vec2(offset.width, offset.height);
    s.blur = blurRadius;
    if (shadow_.enabled && s.color == shadow_.color && s.offset == shadow_.offset && s.blur == shadow_.blur)
        return;
    shadow_ = s;
    pixelsStale_ = true;
}

void Label::setDimensions(float width, float height)
{
    if (Size(width, height) == style_.dimensions) return;
    style_.dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    if (h == style_.hAlign && v == style_.vAlign) return;
    style_.hAlign = h;
    style_.vAlign = v;
    relayout();
}

void Label::render()
{
    if (rasterScale_ == 1.f) {
        raster_ = rasterizeText(layout_, style_, textColor_, shadow_);
    } else {
        // Drawn at the output's own pixel size, so text stays sharp on a
        // scaled window or a scaled node.
        float k = rasterScale_;
        TextStyle scaled = style_;
        scaled.fontSize *= k;
        scaled.dimensions = style_.dimensions * k;
        // The lines of the layout in points, or the box would not fit the text.
        scaled.keepLines = layout_.lines;
        TextShadow shadow = shadow_;
        shadow.offset = shadow_.offset * k;
        shadow.blur = int(std::lround(float(shadow_.blur) * k));
        TextLayout laid = layoutText(text_, scaled);
        // Small pixel sizes draw some scripts wider than their points, and a
        // kept line would lose its ends at the box's sides: such a line is
        // drawn a little smaller instead.
        // A pixel each side for glyphs whose ink overhangs their advance.
        const float boxW = scaled.dimensions.width - 2;
        for (int tries = 0;
             tries < 4 && scaled.dimensions.width > 2 && laid.widestLine > boxW && scaled.fontSize > 1;
             ++tries) {
            scaled.fontSize =
                std::max(1.f, std::min(scaled.fontSize - 1, scaled.fontSize * boxW / laid.widestLine));
            laid = layoutText(text_, scaled);
        }
        raster_ = rasterizeText(laid, scaled, textColor_, shadow);
    }
    pixelsStale_ = false;
    ++renders_;
    if (raster_.image.empty()) {
        texture_.reset();
        return;
    }
    if (texture_)
        texture_->replaceImage(raster_.image);
    else
        texture_ = Texture::createFromImage(raster_.image);
}

const Image& Label::renderedImage()
{
    if (pixelsStale_) render();
    return raster_.image;
}

namespace {

// Output pixels per point in quarter-octave steps: a label that grows or
// shrinks is drawn again only when it crosses a step.
float rasterScaleFor(const AffineTransform& toView)
{
    float s = std::sqrt(toView.a * toView.a + toView.b * toView.b);
    if (!(s > 0) || !std::isfinite(s)) return 1.f;
    float steps = std::round(std::log2(s) * 4.f) / 4.f;
    return std::exp2(std::clamp(steps, -2.f, 2.f));
}

} // namespace

void Label::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    if (text_.empty()) return;
    // The scale follows the transform's linear part, which a scroll leaves
    // alone: the logarithms run only when that part changes.
    if (toView.a != scaledForA_ || toView.b != scaledForB_) {
        scaledForA_ = toView.a;
        scaledForB_ = toView.b;
        const float scale = rasterScaleFor(toView);
        if (scale != rasterScale_) {
            rasterScale_ = scale;
            pixelsStale_ = true;
        }
    }
    const float k = rasterScale_;
    if (pixelsStale_) render();
    if (!texture_) return;
    // The image covers the box (and its shadow) in points, whatever its pixel size.
    float x0 = raster_.origin.x / k, y0 = raster_.origin.y / k;
    float x1 = x0 + float(raster_.image.width) / k, y1 = y0 + float(raster_.image.height) / k;
    Vec2 corners[4] = {toView.apply(Vec2(x0, y0)), toView.apply(Vec2(x1, y0)), toView.apply(Vec2(x1, y1)),
                       toView.apply(Vec2(x0, y1))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (!Rect(minX, minY, maxX - minX, maxY - minY).intersectsRect(renderer.clipRect())) return;
    const Color3B& c = getDisplayedColor();
    SDL_Color color{c.r, c.g, c.b, getDisplayedOpacity()};
    SDL_Vertex v[4];
    fillQuad(v, corners, color);
    renderer.drawQuad(texture_.get(), false, BlendMode::Normal, v);
}

} // namespace te
