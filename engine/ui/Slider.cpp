#include "engine/ui/Slider.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

Slider* Slider::create()
{
    return createAutoreleased<Slider>();
}

Slider* Slider::create(const std::string& bar, const std::string& ball)
{
    Slider* s = create();
    if (!s) return nullptr;
    s->loadBarTexture(bar);
    s->loadSlidBallTextures(ball);
    return s;
}

Slider::~Slider()
{
    for (Scale9Sprite* s : {bar_, progress_, ball_})
        if (s) s->setImageSwappedHandler(nullptr);
}

bool Slider::init()
{
    if (!Widget::init()) return false;
    bar_ = Scale9Sprite::create();
    progress_ = Scale9Sprite::create();
    ball_ = Scale9Sprite::create();
    if (!bar_ || !progress_ || !ball_) return false;
    Node::addChild(bar_, -3);
    Node::addChild(progress_, -2);
    Node::addChild(ball_, -1);
    progress_->setAnchorPoint(Vec2(0, 0.5f));
    // Images swapped on the renderers directly lay the slider out again.
    bar_->setImageSwappedHandler([this] {
        if (!customSize_) Widget::setContentSize(bar_->getOriginalSize());
        layout();
    });
    progress_->setImageSwappedHandler([this] {
        progressRect_ = progress_->getTextureRect();
        layout();
    });
    ball_->setImageSwappedHandler([this] { layout(); });
    setTouchEnabled(true);
    // A drag along the slider sets its value; it must not scroll a parent view.
    setPropagateTouchEvents(false);
    return true;
}

bool Slider::loadBarTexture(const std::string& image)
{
    if (!bar_->setImage(image)) {
        logLine("ui: slider image \"%s\" not loaded", image.c_str());
        return false;
    }
    if (!customSize_) Widget::setContentSize(bar_->getOriginalSize());
    layout();
    return true;
}

bool Slider::loadProgressBarTexture(const std::string& image)
{
    if (!progress_->setImage(image)) {
        logLine("ui: slider image \"%s\" not loaded", image.c_str());
        return false;
    }
    progressRect_ = progress_->getTextureRect();
    layout();
    return true;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string&)
{
    ballNormal_ = normal;
    ballPressed_ = pressed;
    if (!ball_->setImage(normal)) logLine("ui: slider image \"%s\" not loaded", normal.c_str());
    layout();
}

void Slider::setContentSize(const Size& size)
{
    customSize_ = true;
    Widget::setContentSize(size);
    layout();
}

void Slider::setPercent(int percent)
{
    percent_ = std::clamp(percent, 0, max_);
    layout();
}

void Slider::layout()
{
    const Size& s = getContentSize();
    Vec2 mid(s.width * 0.5f, s.height * 0.5f);
    bar_->setPosition(mid);
    Size barImage = bar_->getOriginalSize();
    if (barImage.width > 0 && barImage.height > 0) {
        bar_->setScaleX(s.width / barImage.width);
        bar_->setScaleY(s.height / barImage.height);
    }
    float f = float(percent_) / float(max_);
    // The progress bar shows the left part of its image, as far as the value.
    if (progress_->getTexture()) {
        Size img = progress_->getOriginalSize();
        if (img.width > 0 && img.height > 0) {
            progress_->setTextureRect(
                Rect(progressRect_.origin, Size(progressRect_.size.width * f, progressRect_.size.height)));
            progress_->setScaleX(s.width / img.width);
            progress_->setScaleY(s.height / img.height);
            progress_->setVisible(f > 0);
        }
    }
    progress_->setPosition(Vec2(0, mid.y));
    ball_->setPosition(Vec2(s.width * f, mid.y));
}

bool Slider::hitTest(const Vec2& world) const
{
    // The ball may stand out of the bar; its height counts too.
    Vec2 local = convertToNodeSpace(world);
    const Size& s = getContentSize();
    float h = std::max(s.height, ball_->getContentSize().height * ball_->getScaleY());
    float pad = ball_->getContentSize().width * 0.5f;
    Rect area(-pad, s.height * 0.5f - h * 0.5f, s.width + 2 * pad, h);
    return area.containsPoint(local) && isClippingParentContainsPoint(world);
}

int Slider::percentAt(const Vec2& world) const
{
    float w = getContentSize().width;
    if (w <= 0) return percent_;
    float x = convertToNodeSpace(world).x;
    return std::clamp(int(std::lround(x / w * float(max_))), 0, max_);
}

void Slider::fire(EventType type)
{
    if (!callback_) return;
    RefPtr<Slider> self(this);
    callback_(this, type);
}

void Slider::setFromTouch(const Vec2& world)
{
    int p = percentAt(world);
    if (p == percent_) return;
    setPercent(p);
    fire(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event)) return false;
    fire(EventType::ON_SLIDEBALL_DOWN);
    setFromTouch(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    setFromTouch(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    fire(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::onPressStateChanged()
{
    if (!ballPressed_.empty()) ball_->setImage(isHighlighted() ? ballPressed_ : ballNormal_);
}

} // namespace te::ui
