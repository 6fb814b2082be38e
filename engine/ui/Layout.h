// A container widget: a size, an optional solid background colour, optional
// clipping of its children to its rectangle, and (when touch enabled) a
// surface that takes the touches on it so nothing below sees them.
#pragma once

#include "engine/ui/Widget.h"

namespace te::ui {

class Layout : public Widget
{
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // Solid background in one call.
    void setBackgroundColor(const Color4B& color);

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;
    void visit(Renderer& renderer, const AffineTransform& parentToView, bool parentDirty) override;

private:
    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_{255, 255, 255};
    uint8_t bgOpacity_ = 255;
    bool clipping_ = false;
};

} // namespace te::ui
