#include "engine/ui/Text.h"

namespace te::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return createAutoreleased<Text>(text, fontName, fontSize);
}

bool Text::init()
{
    return init("", "", 20);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont(text, fontName, fontSize);
    if (!label_) return false;
    Node::addChild(label_, -1);
    follow();
    return true;
}

void Text::follow()
{
    const Size& s = label_->getContentSize();
    Widget::setContentSize(s);
    label_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
}

void Text::setString(const std::string& text)
{
    label_->setString(text);
    follow();
}

void Text::setTextHorizontalAlignment(TextHAlignment h)
{
    label_->setHorizontalAlignment(h);
    follow();
}

void Text::setTextVerticalAlignment(TextVAlignment v)
{
    label_->setVerticalAlignment(v);
    follow();
}

void Text::setTextAreaSize(const Size& size)
{
    label_->setDimensions(size.width, size.height);
    follow();
}

} // namespace te::ui
