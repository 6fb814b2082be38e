// A sprite that can stretch as a nine-slice: the corners keep their size, the
// edges stretch along one axis and the centre along both. With nine-slice off
// it is a plain sprite. However its image is swapped (setImage, setTexture,
// setSpriteFrame) a nine-slice keeps its preferred size, and the widget that
// owns it hears of it to lay itself out again.
#pragma once

#include "engine/scene/Sprite.h"

#include <functional>

namespace te::ui {

class Scale9Sprite : public Sprite
{
public:
    static Scale9Sprite* create();
    bool init() override;

    // Loads a sprite frame of that name, else the file; false (image kept)
    // when neither exists.
    bool setImage(const std::string& image);
    const std::string& getImageName() const { return image_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // Pixels of the image from its top-left: x, y are the left and top caps,
    // width and height the stretching centre. A zero rectangle splits the
    // image in thirds.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The size a nine-slice draws at (the content size follows it).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferred_; }
    // The image's own size (texture rectangle or untrimmed frame).
    Size getOriginalSize() const { return original_; }
    // Runs after each image swap; the owning widget lays itself out there.
    void setImageSwappedHandler(std::function<void()> handler) { onSwapped_ = std::move(handler); }

    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

protected:
    void onImageSwapped() override;

private:
    std::string image_;
    std::function<void()> onSwapped_;
    bool scale9_ = false;
    Rect capInsets_;
    Size preferred_, original_;
};

// The image for a widget name: a sprite frame of the cache, else a file.
bool loadWidgetImage(Sprite* sprite, const std::string& image);

} // namespace te::ui
