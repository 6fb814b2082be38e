// A widget showing a label: the text widget of layout files and of the game's
// tappable "more" links.
#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace te::ui {

class Text : public Widget
{
public:
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    float getFontSize() const { return label_->getSystemFontSize(); }
    const std::string& getFontName() const { return label_->getSystemFontName(); }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment h);
    void setTextVerticalAlignment(TextVAlignment v);
    // A fixed box the text wraps in; a zero size lets the text set the size.
    void setTextAreaSize(const Size& size);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blur = 0)
    {
        label_->enableShadow(color, offset, blur);
    }
    Label* getVirtualRenderer() const { return label_; }

private:
    void follow();
    Label* label_ = nullptr;
};

} // namespace te::ui
