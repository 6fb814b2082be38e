// A button: normal, pressed and disabled looks (each optional but the
// normal one), nine-slice stretching with cap insets, a title label and a
// click callback. Without a pressed image the normal one grows slightly
// while pressed; without a disabled image the normal one turns grey.
#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace te::ui {

class Button : public Widget
{
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    ~Button() override;
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    bool loadTextureNormal(const std::string& image);
    bool loadTexturePressed(const std::string& image);
    bool loadTextureDisabled(const std::string& image);
    // The sprites that draw each look; their images can be swapped.
    Scale9Sprite* getRendererNormal() const { return normal_; }
    Scale9Sprite* getRendererClicked() const { return pressed_; }
    Scale9Sprite* getRendererDisabled() const { return disabled_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return normal_->getCapInsets(); }
    // How much the normal image grows while pressed when there is no pressed image.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    // Created on first use.
    Label* getTitleRenderer();

    void setContentSize(const Size& size) override;

protected:
    void onPressStateChanged() override;
    void onEnabledChanged() override;

private:
    void layoutRenderers();
    void showState();
    Scale9Sprite* normal_ = nullptr;
    Scale9Sprite* pressed_ = nullptr;
    Scale9Sprite* disabled_ = nullptr;
    bool hasPressed_ = false, hasDisabled_ = false, scale9_ = false, ignoreSize_ = true;
    float zoomScale_ = 0.1f;
    Size customSize_;
    Label* title_ = nullptr;
};

} // namespace te::ui
