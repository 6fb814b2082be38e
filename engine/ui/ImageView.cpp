/*
 * Shows one image through a child Scale9Sprite and keeps the widget's size and the sprite's
 * placement in step. A loaded image, a size and either mode switch end in layoutRenderer, which
 * works from the stored size mode and custom size. init creates the sprite, so it has to succeed
 * before the other methods are used.
 */
#include "engine/ui/ImageView.h"

#include "engine/platform/Log.h"

namespace te::ui {

ImageView* ImageView::create()
{
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& image)
{
    ImageView* v = create();
    if (v) v->loadTexture(image);
    return v;
}

ImageView::~ImageView()
{
    // The handler captures this, so it is cleared in case the sprite outlives the view.
    if (renderer_) renderer_->setImageSwappedHandler(nullptr);
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    renderer_ = Scale9Sprite::create();
    if (!renderer_) return false;
    Node::addChild(renderer_, -1);
    // A texture swapped on the renderer directly lays the view out again.
    renderer_->setImageSwappedHandler([this] { layoutRenderer(); });
    return true;
}

bool ImageView::loadTexture(const std::string& image)
{
    if (!renderer_->setImage(image)) {
        logLine("ui: image \"%s\" not loaded", image.c_str());
        return false;
    }
    layoutRenderer();
    return true;
}

void ImageView::setScale9Enabled(bool enabled)
{
    renderer_->setScale9Enabled(enabled);
    if (enabled && ignoreSize_) ignoreContentAdaptWithSize(false);
    layoutRenderer();
}

void ImageView::setCapInsets(const Rect& insets)
{
    renderer_->setCapInsets(insets);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreSize_ = ignore;
    // With no size set yet, the current one is kept as the fixed size, so the view does not
    // collapse to zero.
    if (!ignore && customSize_.width <= 0 && customSize_.height <= 0) customSize_ = getContentSize();
    layoutRenderer();
}

void ImageView::setContentSize(const Size& size)
{
    customSize_ = size;
    ignoreSize_ = false;
    layoutRenderer();
}

void ImageView::layoutRenderer()
{
    Size image = renderer_->getOriginalSize();
    Size size = ignoreSize_ ? image : customSize_;
    // The base version is called because the override would store this size as the custom one and
    // call layoutRenderer again without end.
    Widget::setContentSize(size);
    renderer_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    if (renderer_->isScale9Enabled()) {
        renderer_->setPreferredSize(size);
        renderer_->setScale(1.f);
    } else if (image.width > 0 && image.height > 0) {
        // A 50x20 image in a 100x60 view gets the scales 2 and 3. The test above avoids a division
        // by zero.
        renderer_->setScaleX(size.width / image.width);
        renderer_->setScaleY(size.height / image.height);
    }
}

} // namespace te::ui
