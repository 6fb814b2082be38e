// A horizontal slider: a bar, a progress bar filled up to the value and a
// ball. Touching or dragging on it sets the percentage from the finger and
// fires ON_PERCENTAGE_CHANGED when the value changes; setPercent from code
// fires nothing.
#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace te::ui {

class Slider : public Widget
{
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball);
    ~Slider() override;
    bool init() override;

    bool loadBarTexture(const std::string& image);
    bool loadProgressBarTexture(const std::string& image);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    Scale9Sprite* getBarRenderer() const { return bar_; }
    Scale9Sprite* getProgressBarRenderer() const { return progress_; }
    Sprite* getSlidBallRenderer() const { return ball_; }

    // Clamped to 0..max.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    int getMaxPercent() const { return max_; }

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    bool hitTest(const Vec2& world) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void setContentSize(const Size& size) override;

protected:
    void onPressStateChanged() override;

private:
    void layout();
    int percentAt(const Vec2& world) const;
    void setFromTouch(const Vec2& world);
    void fire(EventType type);
    Scale9Sprite* bar_ = nullptr;
    Scale9Sprite* progress_ = nullptr;
    Scale9Sprite* ball_ = nullptr;
    std::string ballNormal_, ballPressed_;
    Rect progressRect_; // the whole progress image in its texture (an atlas frame need not start at 0, 0)
    int percent_ = 0, max_ = 100;
    bool customSize_ = false;
    EventCallback callback_;
};

} // namespace te::ui
