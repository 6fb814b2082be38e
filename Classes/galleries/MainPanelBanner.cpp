// The carousel at the top of the page and its featured-picture page.
#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "dialogs/ScreenNavigator.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "galleries/GalleryTile.h"

#include <algorithm>

namespace {
constexpr float kBannerHeight = 260;
constexpr float kHolderSize = 186;
const te::Vec2 kFramePosition(160, 130);
} // namespace

void MainPanel::AddCarousel(float y, float width)
{
    carousel_ = te::ui::PageView::create();
    carousel_->setName("carousel");
    carousel_->setContentSize(te::Size(width, kBannerHeight));
    carousel_->setPosition(0, y);
    carousel_->setClippingEnabled(false);
    carousel_->setIndicatorEnabled(true);
    // A drag that starts on the carousel still reaches the panel, which scrolls the page with it.
    carousel_->setSwallowTouches(false);
    carousel_->setPropagateTouchEvents(false);
    page_->addChild(carousel_);
}

void MainPanel::AddFeaturedPage(float width)
{
    auto* featured = te::ui::Layout::create();
    featured->setName("featured");
    featured->setContentSize(te::Size(width, kBannerHeight));
    featured->setTouchEnabled(true);
    featured->setSwallowTouches(false);
    featured->setTag(kFeaturedTag);
    featured->addClickEventListener([this](te::Ref* sender) {
        if (auto* node = dynamic_cast<te::Node*>(sender)) OnClickTopBaner(node->getTag());
    });

    auto* content = te::Node::create();
    content->setPosition(width * 0.5f, 0);
    featured->addChild(content);
    if (auto* banner = te::Sprite::create("res/banner_1.png")) {
        banner->setAnchorPoint(te::Vec2(0.5f, 0));
        content->addChild(banner);
    }
    if (auto* frame = te::Sprite::create("res/ui_image_frame.png")) {
        frame->setPosition(kFramePosition);
        content->addChild(frame, 1);
    }
    auto* label = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(204), "", 36);
    label->setDimensions(300, 0);
    label->setHorizontalAlignment(te::TextHAlignment::Center);
    label->setVerticalAlignment(te::TextVAlignment::Center);
    label->setTextColor(te::Color4B(46, 52, 104, 255));
    label->enableShadow(te::Color4B(255, 255, 255, 255), te::Size(2, -2), 0);
    label->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    label->setPosition(-180, 175);
    label->setName("label");
    content->addChild(label);
    if (auto* play = te::Sprite::create("res/ui_btnvideo.png")) {
        play->setPosition(-190, 70);
        content->addChild(play);
    }
    holder_ = te::Node::create();
    holder_->setName("holder");
    holder_->setContentSize(te::Size(kHolderSize, kHolderSize));
    holder_->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    holder_->setPosition(kFramePosition);
    content->addChild(holder_);

    carousel_->insertPage(featured, 0);
}

void MainPanel::UpdateBannerPageView()
{
    if (carousel_->getPageCount() < 2) {
        bannerHold_ = true;
        carousel_->setCurrentPageIndex(0);
        carousel_->setIndicatorEnabled(false);
        return;
    }
    bannerHold_ = false;
    carousel_->addTouchEventListener([this](te::Ref*, te::ui::Widget::TouchEventType type) {
        if (type == te::ui::Widget::TouchEventType::BEGAN) {
            bannerHold_ = true;
        } else if (type != te::ui::Widget::TouchEventType::MOVED) {
            bannerHold_ = false;
            bannerTimer_ = 0;
        }
    });
    carousel_->setCurrentPageIndex(0);
    carousel_->setIndicatorIndexNodesTexture("res/page_index_tag.png");
    carousel_->setIndicatorSelectedIndexColor(te::Color3B(88, 42, 6));
    carousel_->setIndicatorIndexNodesColor(te::Color3B(128, 128, 128));
    carousel_->setIndicatorPosition(te::Vec2(carousel_->getContentSize().width * 0.5f, -35));
    carousel_->setIndicatorIndexNodesScale(0.9f);
}

void MainPanel::UpdateBannerImage()
{
    if (!holder_) return;
    if (featuredId_ == 0) featuredId_ = GameConfig::GetInstance()->getRandomID_by_SubType(2);
    if (featuredId_ == 0) return;
    if (!HasFiles(featuredId_)) {
        // A pick that lives only on the server is fetched, and shows the tiles' marks meanwhile.
        featuredFailed_ = false;
        AskMissing(featuredId_);
        gallerytile::ShowMark(holder_, false, te::Vec2(kHolderSize * 0.5f, kHolderSize * 0.5f));
        return;
    }
    featuredFailed_ = false;
    if (te::Node* mark = holder_->getChildByName("mark")) holder_->removeChild(mark);
    const std::string name = "thumbnail/" + std::to_string(featuredId_) + ".png";
    auto* image = dynamic_cast<te::Sprite*>(holder_->getChildByName("image"));
    if (image) {
        if (te::Texture* old = image->getTexture()) te::TextureCache::instance().removeTexture(old);
        if (!image->setTexture(name)) return;
    } else {
        image = te::Sprite::create(name);
        if (!image) return;
        image->setName("image");
        image->setPosition(kHolderSize * 0.5f, kHolderSize * 0.5f);
        holder_->addChild(image);
    }
    const te::Size s = image->getContentSize();
    if (s.width > 0 && s.height > 0) image->setScale(std::min(kHolderSize / s.width, kHolderSize / s.height));
    if (te::Texture* texture = image->getTexture()) texture->setAliasTexParameters();
}

void MainPanel::OnClickTopBaner(int tag)
{
    if (tag != kFeaturedTag || featuredId_ <= 0) return;
    if (!HasFiles(featuredId_)) {
        const te::Vec2 centre(kHolderSize * 0.5f, kHolderSize * 0.5f);
        if (!featuredFailed_) {
            // Still on its way: the mark answers; only a given-up picture gets the message.
            if (holder_) gallerytile::NudgeMark(holder_, centre);
            return;
        }
        te::messageBox(GameConfig::GetInstance()->GetText(302), "");
        UpdateBannerImage();
        return;
    }
    // The featured picture opens straight on the board, even when it is in progress.
    if (navigator_) navigator_->ShowDrawPanel(featuredId_, false);
}

void MainPanel::AutoScorllTopBanner(float dt)
{
    if (bannerHold_ || carousel_->getPageCount() < 2) return;
    if (bannerTimer_ + dt < kBannerSeconds) {
        bannerTimer_ += dt;
        return;
    }
    bannerTimer_ = 0;
    const int next = carousel_->getCurrentPageIndex() + 1;
    carousel_->scrollToPage(next >= int(carousel_->getPageCount()) ? 0 : next);
}
