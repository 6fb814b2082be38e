#include "engine/ui/Button.h"

#include "engine/platform/Log.h"

namespace te::ui {

Button* Button::create()
{
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::~Button()
{
    // A look kept alive elsewhere must not call back into a button that is gone.
    for (Scale9Sprite* s : {normal_, pressed_, disabled_})
        if (s) s->setImageSwappedHandler(nullptr);
}

bool Button::init()
{
    if (!Widget::init()) return false;
    normal_ = Scale9Sprite::create();
    pressed_ = Scale9Sprite::create();
    disabled_ = Scale9Sprite::create();
    if (!normal_ || !pressed_ || !disabled_) return false;
    Node::addChild(normal_, -2);
    Node::addChild(pressed_, -2);
    Node::addChild(disabled_, -2);
    // An image swapped on a look directly still resizes or restretches the button.
    for (Scale9Sprite* s : {normal_, pressed_, disabled_})
        s->setImageSwappedHandler([this] { layoutRenderers(); });
    setTouchEnabled(true);
    showState();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    if (!pressed.empty()) loadTexturePressed(pressed);
    if (!disabled.empty()) loadTextureDisabled(disabled);
}

bool Button::loadTextureNormal(const std::string& image)
{
    if (!normal_->setImage(image)) {
        logLine("ui: button image \"%s\" not loaded", image.c_str());
        return false;
    }
    layoutRenderers();
    return true;
}

bool Button::loadTexturePressed(const std::string& image)
{
    hasPressed_ = pressed_->setImage(image);
    if (!hasPressed_) logLine("ui: button image \"%s\" not loaded", image.c_str());
    layoutRenderers();
    return hasPressed_;
}

bool Button::loadTextureDisabled(const std::string& image)
{
    hasDisabled_ = disabled_->setImage(image);
    if (!hasDisabled_) logLine("ui: button image \"%s\" not loaded", image.c_str());
    layoutRenderers();
    return hasDisabled_;
}

void Button::setScale9Enabled(bool enabled)
{
    scale9_ = enabled;
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) s->setScale9Enabled(enabled);
    if (enabled && ignoreSize_) {
        customSize_ = getContentSize();
        ignoreSize_ = false;
    }
    layoutRenderers();
}

void Button::setCapInsets(const Rect& insets)
{
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) s->setCapInsets(insets);
}

void Button::setContentSize(const Size& size)
{
    customSize_ = size;
    ignoreSize_ = false;
    layoutRenderers();
}

void Button::layoutRenderers()
{
    Size size = ignoreSize_ ? normal_->getOriginalSize() : customSize_;
    Widget::setContentSize(size);
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) {
        s->setPosition(centre);
        Size image = s->getOriginalSize();
        if (scale9_) {
            s->setPreferredSize(size);
            s->setScale(1.f);
        } else if (image.width > 0 && image.height > 0) {
            s->setScaleX(size.width / image.width);
            s->setScaleY(size.height / image.height);
        }
    }
    if (title_) title_->setPosition(centre);
    showState();
}

void Button::showState()
{
    bool enabled = isEnabled(), down = isHighlighted();
    normal_->setVisible(true);
    pressed_->setVisible(false);
    disabled_->setVisible(false);
    normal_->setGreyEffect(false);
    if (!enabled) {
        normal_->setVisible(!hasDisabled_);
        disabled_->setVisible(hasDisabled_);
        normal_->setGreyEffect(!hasDisabled_);
    } else if (down && hasPressed_) {
        normal_->setVisible(false);
        pressed_->setVisible(true);
    }
    // The grow-while-pressed look scales the normal image around its centre.
    Size size = getContentSize();
    Size image = normal_->getOriginalSize();
    float k = (enabled && down && !hasPressed_) ? 1.f + zoomScale_ : 1.f;
    if (scale9_ || image.width <= 0 || image.height <= 0) {
        normal_->setScale(k);
    } else {
        normal_->setScaleX(k * size.width / image.width);
        normal_->setScaleY(k * size.height / image.height);
    }
    if (title_) title_->setScale(k);
}

void Button::onPressStateChanged()
{
    showState();
}

void Button::onEnabledChanged()
{
    showState();
}

Label* Button::getTitleRenderer()
{
    if (!title_) {
        title_ =
            Label::createWithSystemFont("", "", 20, Size(), TextHAlignment::Center, TextVAlignment::Center);
        Node::addChild(title_, -1);
        const Size& s = getContentSize();
        title_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    return title_;
}

void Button::setTitleText(const std::string& text)
{
    getTitleRenderer()->setString(text);
}

const std::string& Button::getTitleText() const
{
    static const std::string kEmpty;
    return title_ ? title_->getString() : kEmpty;
}

void Button::setTitleColor(const Color3B& color)
{
    getTitleRenderer()->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const
{
    if (!title_) return Color3B::WHITE;
    const Color4B& c = title_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size)
{
    getTitleRenderer()->setSystemFontSize(size);
}

} // namespace te::ui
