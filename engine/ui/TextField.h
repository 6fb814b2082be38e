// A one-line text entry.
//
// Tapped, or focused from code, it takes the focus and turns the platform's
// text input on (engine/input/TextInput.h): typed text goes at the end,
// Backspace takes the last character off, Enter and the back key give the
// focus up (the back key is stopped there, so a first press only puts the
// keyboard away), and so does a touch that begins outside the field. An input
// method's word still being composed shows underlined after the text, not yet
// part of it. A hint shows while the field is empty; text longer than the
// field shows its end. One field has the focus at a time.
//
// Values set from code never fire onChanged; only typing does.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace te {
class DrawNode;
class Label;
class KeyListener;
} // namespace te

namespace te::ui {

class TextField : public Widget
{
public:
    static TextField* create(const Size& size, const std::string& hint, float fontSize);
    using Widget::init;
    bool init(const Size& size, const std::string& hint, float fontSize);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The input method's word in composition ("" when none).
    const std::string& getComposing() const { return composing_; }
    void setHint(const std::string& hint);
    // Longest text in bytes; typing past it is cut at a character boundary.
    void setMaxLength(size_t bytes) { maxLength_ = bytes; }

    void focus();
    void unfocus();
    bool isFocused() const { return focused_ == this; }
    static TextField* focused() { return focused_; }

    // The text changed by typing or Backspace.
    std::function<void(TextField*)> onChanged;
    // The field took or gave up the focus.
    std::function<void(TextField*, bool focused)> onFocusChanged;
    // Enter was pressed in the field.
    std::function<void(TextField*)> onSubmit;

    void onExit() override;
    void update(float dt) override;

    // Room left of the text for an icon.
    static constexpr float kIconBand = 64;

private:
    void showText();
    void type(const std::string& utf8);
    void eraseLast();
    void changed();

    static TextField* focused_;
    std::string text_, composing_, hint_;
    size_t maxLength_ = 256;
    float fontSize_ = 30;
    DrawNode* underline_ = nullptr;
    Label* label_ = nullptr;
    Label* composingLabel_ = nullptr;
    Label* hintLabel_ = nullptr;
    Node* caret_ = nullptr;
    float blink_ = 0;
    KeyListener* keys_ = nullptr;
};

} // namespace te::ui
