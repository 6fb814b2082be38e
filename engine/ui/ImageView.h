// A widget showing one image, optionally as a nine-slice. Without a size of
// its own it takes the image's size; with one, the image is stretched (or,
// as a nine-slice, laid out) to fill it.
#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace te::ui {

class ImageView : public Widget
{
public:
    static ImageView* create();
    // An empty image view stays valid when the image is missing (one log line).
    static ImageView* create(const std::string& image);
    ~ImageView() override;
    bool init() override;

    bool loadTexture(const std::string& image);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return renderer_->isScale9Enabled(); }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return renderer_->getCapInsets(); }
    // The sprite that draws the image: its texture can be swapped, its grey
    // effect switched.
    Scale9Sprite* getVirtualRenderer() const { return renderer_; }
    Size getVirtualRendererSize() const { return renderer_->getOriginalSize(); }

    // true (the default until a size is set): the widget follows the image.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

private:
    void layoutRenderer();
    Scale9Sprite* renderer_ = nullptr;
    bool ignoreSize_ = true;
    Size customSize_;
};

} // namespace te::ui
