#include "engine/ui/PageView.h"

#include "engine/render/Texture.h"
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace te::ui {

namespace {

// A soft white dot for indicators without an image; tinted per state.
Texture* defaultDot()
{
    static RefPtr<Texture> dot;
    if (!dot) {
        const int n = 16;
        std::vector<uint8_t> rgba(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
                float a = std::clamp(n / 2.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                uint8_t* p = &rgba[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(a * 255);
            }
        dot = Texture::createFromRGBA(rgba.data(), n, n);
    }
    return dot.get();
}

} // namespace

PageView* PageView::create()
{
    return createAutoreleased<PageView>();
}

bool PageView::init()
{
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    indicator_ = Node::create();
    if (!indicator_) return false;
    indicator_->setVisible(false);
    indicator_->setCascadeOpacityEnabled(true);
    Node::addChild(indicator_, 1 << 21, indicator_->getTag());
    return true;
}

float PageView::pageX(int index) const
{
    return -getContentSize().width * float(index);
}

Widget* PageView::getPage(int index) const
{
    return index >= 0 && size_t(index) < pages_.size() ? pages_[index] : nullptr;
}

void PageView::setContentSize(const Size& size)
{
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages()
{
    if (!getInnerContainer()) return;
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i];
        // Pages fill the view; a page's anchor is respected.
        if (!(p->getContentSize() == view)) p->setContentSize(view);
        const Vec2& a = p->getAnchorPoint();
        p->setPosition(
            Vec2(view.width * (float(i) + a.x) * p->getScaleX(), view.height * a.y * p->getScaleY()));
    }
    ScrollView::setInnerContainerSize(
        Size(view.width * float(std::max<size_t>(1, pages_.size())), view.height));
    if (current_ >= int(pages_.size())) current_ = int(pages_.size()) - 1;
    if (current_ < 0 && !pages_.empty()) current_ = 0;
    setInnerContainerPosition(Vec2(pageX(std::max(0, current_)), 0));
    if (!indicatorPositionSet_) indicatorPosition_ = Vec2(view.width * 0.5f, view.height * 0.1f);
    rebuildIndicator();
}

void PageView::addPage(Widget* page)
{
    insertPage(page, int(pages_.size()));
}

void PageView::insertPage(Widget* page, int index)
{
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::clamp(index, 0, int(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    ScrollView::addChild(page);
    if (current_ >= index && pages_.size() > 1) ++current_;
    layoutPages();
}

void PageView::removePage(Widget* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    int index = int(it - pages_.begin());
    pages_.erase(it);
    ScrollView::removeChild(page, true);
    if (current_ > index || current_ >= int(pages_.size())) --current_;
    if (pages_.empty()) current_ = -1;
    layoutPages();
}

void PageView::removePageAtIndex(int index)
{
    if (Widget* p = getPage(index)) removePage(p);
}

void PageView::setCurrentPageIndex(int index)
{
    if (pages_.empty()) return;
    stopAutoScroll();
    turnPending_ = false;
    current_ = std::clamp(index, 0, int(pages_.size()) - 1);
    setInnerContainerPosition(Vec2(pageX(current_), 0));
    refreshIndicator();
}

void PageView::scrollToPage(int index, float seconds)
{
    if (pages_.empty()) return;
    turnPending_ = false;
    current_ = std::clamp(index, 0, int(pages_.size()) - 1);
    refreshIndicator();
    startAutoScroll(Vec2(pageX(current_), 0), seconds, true);
}

void PageView::releaseTouch(Vec2 velocity)
{
    if (pages_.empty()) return;
    float width = getContentSize().width;
    float offset = getInnerContainerPosition().x - pageX(current_);
    int target = current_;
    if (offset < -width * kTurnFraction || velocity.x < -kFlickSpeed)
        target = current_ + 1;
    else if (offset > width * kTurnFraction || velocity.x > kFlickSpeed)
        target = current_ - 1;
    current_ = std::clamp(target, 0, int(pages_.size()) - 1);
    refreshIndicator();
    // A tap is not a turn: only a finger that moved the pages reports one.
    turnPending_ = touchMoved();
    startAutoScroll(Vec2(pageX(current_), 0), kTurnTime, true);
    if (!isAutoScrolling()) onAutoScrollEnded();
}

void PageView::onAutoScrollEnded()
{
    if (!turnPending_) return;
    turnPending_ = false;
    if (pageCallback_) {
        RefPtr<PageView> self(this);
        pageCallback_(this, EventType::TURNING);
    }
}

// ---- indicator

void PageView::setIndicatorEnabled(bool enabled)
{
    indicatorEnabled_ = enabled;
    rebuildIndicator();
}

void PageView::setIndicatorPosition(const Vec2& position)
{
    indicatorPosition_ = position;
    indicatorPositionSet_ = true;
    if (indicator_) indicator_->setPosition(position);
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color)
{
    selectedColor_ = color;
    refreshIndicator();
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color)
{
    otherColor_ = color;
    refreshIndicator();
}

void PageView::setIndicatorIndexNodesScale(float scale)
{
    indicatorScale_ = scale;
    rebuildIndicator();
}

void PageView::setIndicatorIndexNodesTexture(const std::string& image)
{
    indicatorImage_ = image;
    rebuildIndicator();
}

void PageView::rebuildIndicator()
{
    if (!indicator_) return;
    indicator_->removeAllChildren();
    indicator_->setVisible(indicatorEnabled_);
    indicator_->setPosition(indicatorPosition_);
    if (!indicatorEnabled_) return;
    size_t n = pages_.size();
    for (size_t i = 0; i < n; ++i) {
        Sprite* dot = Sprite::create();
        if (!dot) continue;
        if (indicatorImage_.empty() || !loadWidgetImage(dot, indicatorImage_)) dot->setTexture(defaultDot());
        dot->setScale(indicatorScale_);
        // Dots are centred on the indicator position.
        dot->setPosition(Vec2((float(i) - float(n - 1) * 0.5f) * indicatorSpace_, 0));
        indicator_->addChild(dot);
    }
    refreshIndicator();
}

void PageView::refreshIndicator()
{
    if (!indicator_) return;
    const auto& dots = indicator_->getChildren();
    for (size_t i = 0; i < dots.size(); ++i)
        dots[i]->setColor(int(i) == current_ ? selectedColor_ : otherColor_);
}

} // namespace te::ui
