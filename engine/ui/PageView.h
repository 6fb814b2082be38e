// A horizontal pager: pages side by side, each the size of the view. A swipe
// past a fraction of the width (or a flick) turns to the neighbour page,
// anything less snaps back; the page-turning event fires when a turn the
// player made has settled. An optional indicator shows one dot per page.
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <vector>

namespace te::ui {

class PageView : public ScrollView
{
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref*, EventType)>;
    // Fraction of the width a drag must pass to turn the page.
    static constexpr float kTurnFraction = 0.15f;
    static constexpr float kFlickSpeed = 600.f;
    static constexpr float kTurnTime = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    const std::vector<Widget*>& getPages() const { return pages_; }
    size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(int index) const;

    // -1 when there are no pages.
    int getCurrentPageIndex() const { return current_; }
    // At once, no event.
    void setCurrentPageIndex(int index);
    // Animated; no event (only the player's turns fire one).
    void scrollToPage(int index, float seconds = kTurnTime);
    void scrollToItem(int index) { scrollToPage(index); }

    using ScrollView::addEventListener;
    void addEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

    void setIndicatorEnabled(bool enabled);
    bool getIndicatorEnabled() const { return indicatorEnabled_; }
    // In the page view's own space.
    void setIndicatorPosition(const Vec2& position);
    const Vec2& getIndicatorPosition() const { return indicatorPosition_; }
    void setIndicatorSelectedIndexColor(const Color3B& color);
    void setIndicatorIndexNodesColor(const Color3B& color);
    void setIndicatorIndexNodesScale(float scale);
    // An image for the dots (a frame name or a file); a round dot is drawn when none is set.
    void setIndicatorIndexNodesTexture(const std::string& image);
    Node* getIndicator() const { return indicator_; }

    void setContentSize(const Size& size) override;

protected:
    void releaseTouch(Vec2 velocity) override;
    void onAutoScrollEnded() override;

private:
    void layoutPages();
    void rebuildIndicator();
    void refreshIndicator();
    float pageX(int index) const;

    std::vector<Widget*> pages_; // retained as children of the container
    int current_ = -1;
    bool turnPending_ = false;
    PageCallback pageCallback_;
    Node* indicator_ = nullptr;
    bool indicatorEnabled_ = false;
    Vec2 indicatorPosition_;
    bool indicatorPositionSet_ = false;
    float indicatorSpace_ = 23.f, indicatorScale_ = 1.f;
    Color3B selectedColor_{100, 100, 255}, otherColor_{255, 255, 255};
    std::string indicatorImage_;
};

} // namespace te::ui
