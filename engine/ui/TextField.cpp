// Sections: creation · focus · typing · drawing.
#include "engine/ui/TextField.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace te::ui {
namespace {

const Color4B kText(88, 42, 6, 255);
const Color4B kHint(160, 140, 125, 255);
const Color4B kComposing(21, 90, 171, 255);
// Points kept free between the text and the right edge.
constexpr float kPad = 20;
constexpr float kBlinkSeconds = 0.5f;

// Start of the last UTF-8 character of text (0 when empty).
size_t LastCharacter(const std::string& text)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For "aé", three bytes, the
    // result is 1, so resizing to it removes both bytes of the last character.
    size_t i = text.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

// Cuts text to at most n bytes without splitting a character.
void CutTo(std::string& text, size_t n)
{
    if (text.size() <= n) return;
    // If the first byte to go is a continuation byte, the cut would split a character, so it moves
    // back to the lead byte: "aé" cut to 2 bytes becomes "a".
    size_t i = n;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.resize(i);
}

// How much of a pixel at signed distance d from an edge lies inside it (a
// one-pixel ramp).
float Inside(float d)
{
    // Distances are negative inside the shape: -0.5 or less gives 1, the edge itself 0.5, and 0.5
    // or more 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

// Signed distance from p to a rectangle of half size (hx, hy) centred at c
// whose corners are rounded with radius r.
float RoundedRectDistance(float px, float py, float cx, float cy, float hx, float hy, float r)
{
    // Measures from the inner rectangle that is smaller by r on each side, then takes r off. With
    // half size 50x20 and r = 10 around the origin, the point (50, 0) gives q = (10, -10) and
    // distance 0; the centre gives -20.
    const float qx = std::abs(px - cx) - (hx - r), qy = std::abs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float SegmentDistance(float px, float py, const Vec2& a, const Vec2& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The nearest point is held between the ends, which rounds them off. The two ends must differ,
    // since the squared length is the divisor.
    const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

struct Rgb
{
    float r, g, b;
};

void Mix(Rgb& c, const Rgb& to, float t)
{
    c = {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t};
}

// A rounded white box with a soft brown edge and the magnifier in the icon
// band, drawn once per size into a texture the cache shares: as a sprite it
// is one quad a frame, where the shapes themselves cost the software
// renderer every frame.
Texture* BoxTexture(const Size& size)
{
    // Rounded up and at least one pixel: 300.2 x 60 becomes 301x60, and fields that round to the
    // same size share one texture.
    const int w = std::max(1, int(std::ceil(size.width))), h = std::max(1, int(std::ceil(size.height)));
    const std::string key = "text_field_box:" + std::to_string(w) + "x" + std::to_string(h);
    TextureCache& cache = TextureCache::instance();
    if (Texture* texture = cache.getTextureForKey(key)) return texture;

    const Rgb edge{214, 190, 160}, white{255, 255, 255}, brown{88, 42, 6};
    // Low boxes get fully round ends: 60 high gives 30, while 100 high stops at 36.
    const float r = std::min(h * 0.5f, 36.f);
    // In the node's points, y up, as the rest of the field is laid out.
    const Vec2 lens(TextField::kIconBand * 0.5f + 4, h * 0.5f + 4);
    const Vec2 handleFrom = lens + Vec2(9, -9), handleTo = lens + Vec2(19, -19);
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Samples the pixel's centre and flips rows to y up: in a 60 high box row 0 lies at y
            // = 59.5.
            const float px = x + 0.5f, py = h - (row + 0.5f);
            const float outer =
                Inside(RoundedRectDistance(px, py, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, r));
            if (outer <= 0) continue;
            // Painted in layers, so the order matters: edge colour, white inside a 2 point border,
            // a brown disc of radius 13 with its handle, then a white disc of radius 9 that leaves
            // a ring 4 wide.
            Rgb c = edge;
            Mix(c, white,
                Inside(RoundedRectDistance(px, py, w * 0.5f, h * 0.5f, w * 0.5f - 2, h * 0.5f - 2, r - 2)));
            const float dx = px - lens.x, dy = py - lens.y, d = std::sqrt(dx * dx + dy * dy);
            Mix(c, brown,
                std::max(Inside(d - 13), Inside(SegmentDistance(px, py, handleFrom, handleTo) - 2.5f)));
            Mix(c, white, Inside(d - 9));
            uint8_t* p = &rgba[(size_t(row) * w + x) * 4];
            // Adding 0.5 rounds to the nearest byte. The edge's coverage goes into alpha alone;
            // the colour is not multiplied by it.
            p[0] = uint8_t(c.r + 0.5f);
            p[1] = uint8_t(c.g + 0.5f);
            p[2] = uint8_t(c.b + 0.5f);
            p[3] = uint8_t(outer * 255 + 0.5f);
        }
    Texture* texture = Texture::createFromRGBA(rgba.data(), w, h);
    if (!texture) return nullptr;
    texture->setAntiAliasTexParameters();
    cache.addTexture(key, texture);
    return texture;
}

} // namespace

TextField* TextField::focused_ = nullptr;

// ---- creation

TextField* TextField::create(const Size& size, const std::string& hint, float fontSize)
{
    return createAutoreleased<TextField>(size, hint, fontSize);
}

bool TextField::init(const Size& size, const std::string& hint, float fontSize)
{
    if (!Widget::init()) return false;
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    fontSize_ = fontSize;
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { focus(); });

    underline_ = DrawNode::create(2.f);
    addChild(underline_, 1);
    hintLabel_ = Label::createWithSystemFont(hint, "", fontSize);
    hintLabel_->setName("hint");
    hintLabel_->setTextColor(kHint);
    hintLabel_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(hintLabel_);
    label_ = Label::createWithSystemFont("", "", fontSize);
    label_->setName("text");
    label_->setTextColor(kText);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(label_);
    composingLabel_ = Label::createWithSystemFont("", "", fontSize);
    composingLabel_->setName("composing");
    composingLabel_->setTextColor(kComposing);
    composingLabel_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(composingLabel_);
    caret_ = ColorLayer::create(kComposing, 3, fontSize * 1.1f);
    caret_->setName("caret");
    caret_->setVisible(false);
    addChild(caret_, 2);
    hint_ = hint;
    // Without a texture the field still works, only with no box drawn. The box goes below the
    // labels.
    if (Texture* texture = BoxTexture(size)) {
        Sprite* box = Sprite::createWithTexture(texture);
        box->setName("box");
        box->setAnchorPoint(Vec2(0, 0));
        addChild(box, -2);
    }

    keys_ = KeyListener::create();
    keys_->onKeyPressed = [this](KeyCode code, Event* event) {
        // Each field has its own key listener, so one without focus must let the event pass on.
        if (!isFocused()) return;
        if (code == KeyCode::Backspace) {
            // During composition the key is swallowed but erases nothing, since the unfinished
            // word is not part of text_.
            if (composing_.empty()) eraseLast();
            event->stopPropagation();
        } else if (code == KeyCode::Enter) {
            event->stopPropagation();
            // Focus is given up before onSubmit runs, so the callback finds typing ended and can
            // focus another field.
            unfocus();
            if (onSubmit) onSubmit(this);
        } else if (code == KeyCode::Back) {
            event->stopPropagation();
            unfocus();
        }
    };
    keys_->onText = [this](EventText* event) {
        if (!isFocused()) return;
        event->stopPropagation();
        if (event->isComposing()) {
            // Each composing event replaces the unfinished word; text_ changes only when the text
            // is committed.
            composing_ = event->getText();
            CutTo(composing_, maxLength_);
            showText();
        } else {
            composing_.clear();
            type(event->getText());
        }
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys_, this);

    // Sees every touch begin, claiming none: one outside the field ends typing.
    auto* outside = TouchListenerOneByOne::create();
    outside->onTouchBegan = [this](Touch* touch, Event*) {
        if (isFocused() && !hitTest(touch->getLocation())) unfocus();
        return false;
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(outside, this);
    scheduleUpdate();
    // Comes last because it places the labels, the underline and the caret, which must all exist
    // by now.
    showText();
    return true;
}

TextField::~TextField()
{
    // The static pointer must not outlive the field, or the next focus() would call unfocus on a
    // destroyed object.
    if (focused_ == this) focused_ = nullptr;
}

void TextField::onExit()
{
    unfocus();
    Widget::onExit();
}

// ---- focus

void TextField::focus()
{
    if (isFocused()) return;
    // The old field must stop its text input before this one starts, or its stopTextInput would
    // end the new session.
    if (focused_) focused_->unfocus();
    focused_ = this;
    Director& d = Director::instance();
    const Vec2 a = d.worldToWindow(convertToWorldSpace(Vec2(0, 0)));
    const Vec2 b =
        d.worldToWindow(convertToWorldSpace(Vec2(getContentSize().width, getContentSize().height)));
    // The window's y axis may run the other way, so the rectangle is built from the smaller
    // coordinates and absolute differences: corners (10, 200) and (310, 140) give origin (10, 140)
    // and size 300x60.
    startTextInput(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    blink_ = 0;
    showText();
    if (onFocusChanged) onFocusChanged(this, true);
}

void TextField::unfocus()
{
    if (!isFocused()) return;
    // Cleared first, so a nested call returns at the check above and onFocusChanged sees the field
    // unfocused.
    focused_ = nullptr;
    stopTextInput();
    // A word left in composition is given up, as the input method does.
    composing_.clear();
    showText();
    if (onFocusChanged) onFocusChanged(this, false);
}

// ---- typing

void TextField::setString(const std::string& text)
{
    text_ = text;
    // The limit counts bytes, not characters. Unlike typing, setting the text from code does not
    // call onChanged.
    CutTo(text_, maxLength_);
    showText();
}

void TextField::setHint(const std::string& hint)
{
    hint_ = hint;
    hintLabel_->setString(hint);
}

void TextField::type(const std::string& utf8)
{
    std::string clean;
    // Drops control characters such as tabs and line breaks: "a\tb\n" becomes "ab". The bytes of
    // multi-byte UTF-8 characters are 0x80 or above and pass whole.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    if (clean.empty()) return;
    const std::string before = text_;
    text_ += clean;
    CutTo(text_, maxLength_);
    // In a full field the cut can restore the old text. Then onChanged stays silent, but a redraw
    // is still needed because the composition has just been cleared.
    if (text_ != before)
        changed();
    else
        showText();
}

void TextField::eraseLast()
{
    if (text_.empty()) return;
    text_.resize(LastCharacter(text_));
    changed();
}

void TextField::changed()
{
    // Restarts the blink in its visible half, so the caret shows while typing.
    blink_ = 0;
    showText();
    if (onChanged) onChanged(this);
}

void TextField::update(float dt)
{
    if (!isFocused()) {
        caret_->setVisible(false);
        return;
    }
    blink_ += dt;
    // Visible for the first half second of each second: at 0.7 the quotient is 1.4, truncated to
    // 1, and the caret is hidden.
    caret_->setVisible(int(blink_ / kBlinkSeconds) % 2 == 0);
}

// ---- drawing

void TextField::showText()
{
    const Size s = getContentSize();
    const float left = kIconBand, right = s.width - kPad, mid = s.height * 0.5f;
    hintLabel_->setVisible(text_.empty() && composing_.empty());
    // Clear of the caret, which stands at the start of an empty field.
    hintLabel_->setPosition(left + 8, mid);
    composingLabel_->setString(composing_);
    // The unfinished word takes its width first and the committed text gets the rest: 300 points
    // with an 80 wide composition leave 220.
    const float room = std::max(0.f, right - left - composingLabel_->getContentSize().width);
    // The end of a long text stays in view: characters go from the front.
    std::string shown = text_;
    label_->setString(shown);
    while (!shown.empty() && label_->getContentSize().width > room) {
        // Removes a whole character, lead byte and continuation bytes, then measures again. Only
        // the shown copy shrinks; text_ keeps everything.
        size_t next = 1;
        while (next < shown.size() && (static_cast<unsigned char>(shown[next]) & 0xC0) == 0x80) ++next;
        shown.erase(0, next);
        label_->setString(shown);
    }
    label_->setPosition(left, mid);
    const float textEnd = left + (shown.empty() ? 0 : label_->getContentSize().width);
    composingLabel_->setPosition(textEnd, mid);
    const float end = textEnd + composingLabel_->getContentSize().width;
    underline_->clear();
    if (!composing_.empty())
        underline_->drawLine(Vec2(textEnd, mid - fontSize_ * 0.6f), Vec2(end, mid - fontSize_ * 0.6f),
                             Color4F(kComposing));
    // Stops at the right limit even when a long composition runs past it.
    caret_->setPosition(std::min(end + 2, right), mid - fontSize_ * 0.55f);
}

} // namespace te::ui
