#include "shell/Game.h"

#include "content/DesignFit.h"
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {
const te::Color4B kSelectedTitle(88, 42, 6, 255);
const te::Color4B kOtherTitle(100, 100, 100, 255);
// Each item's distance from the bar's middle on a phone.
constexpr float kAlbumX = -250, kWorksX = -70, kCameraX = 110, kSettingX = 255;
// The camera's new-feature dot, from the camera item's middle.
constexpr float kCameraDotX = 25;
} // namespace

void Game::InitMainMenu()
{
    const float w = te::Director::instance().getWinSize().width;
    menu_ = te::Node::create();
    menu_->setName("menu");
    addChild(menu_, 1);

    menu_->addChild(te::ColorLayer::create(te::Color4B(236, 249, 255, 248), w, 100));
    // Touches on the bar between the items must not reach the panel below.
    auto* bar = te::ui::Layout::create();
    bar->setContentSize(te::Size(w, 100));
    bar->setTouchEnabled(true);
    bar->setName("bar");
    menu_->addChild(bar);

    // A wide window spreads the items along the bar rather than bunching them in the middle.
    const float spread = RowSpread(w);
    const float cameraX = w / 2 + kCameraX * spread;
    CreateMenuItem("album", 1, w / 2 + kAlbumX * spread, 50, "res/icon_album_1.png");
    CreateMenuItem("myworks", 2, w / 2 + kWorksX * spread, 50, "res/icon_my_1.png");
    CreateMenuItem("camera", 809, cameraX, 50, "res/icon_camera.png");
    CreateMenuItem("setting", 20, w / 2 + kSettingX * spread, 50, "res/icon_more.png");

    if (GameDB::GetInstance()->cameraTipSeen == 0) {
        if (auto* dot = te::Sprite::create("res/ui2_tip_point.png")) {
            dot->setScale(0.5f);
            dot->setPosition(te::Vec2(cameraX + kCameraDotX, 75));
            // In the menu, so it slides away with it when a board opens.
            menu_->addChild(dot, 10, kCameraTipTag);
        }
    }
    ChangeMenuState(menu_->getChildByName("album"));
}

void Game::CreateMenuItem(const std::string& name, int textId, float x, float y, const std::string& iconPath)
{
    auto* item = te::Node::create();
    item->setPosition(x, y);
    item->setName(name);
    menu_->addChild(item);

    auto* icon = te::ui::ImageView::create(iconPath);
    icon->setPosition(te::Vec2(0, 10));
    icon->setName("icon");
    icon->setTouchEnabled(true);
    icon->addClickEventListener(
        [this](te::Ref* sender) { OnMenuItemClicked(static_cast<te::Node*>(sender)); });
    item->addChild(icon);

    auto* title = te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(textId), "", 20);
    title->setAnchorPoint(te::Vec2(0.5f, 0.5f));
    title->setPosition(0, -30);
    title->setName("title");
    item->addChild(title);
}

void Game::ChangeMenuState(te::Node* item)
{
    if (!menu_ || !item) return;
    for (te::Node* child : menu_->getChildren()) {
        if (child->getName().empty()) continue;
        const bool selected = child->getName() == item->getName();
        if (auto* icon = child->getChildByName<te::ui::ImageView*>("icon"))
            icon->getVirtualRenderer()->setGreyEffect(!selected);
        if (auto* title = child->getChildByName<te::Label*>("title"))
            title->setTextColor(selected ? kSelectedTitle : kOtherTitle);
    }
}

void Game::OnMenuItemClicked(te::Node* icon)
{
    // While a board is open the menu is sliding away or hidden; a late click must not switch tabs beneath it.
    if (board_) return;
    te::Node* item = icon ? icon->getParent() : nullptr;
    if (!item) return;
    ChangeMenuState(item);
    const std::string& name = item->getName();
    if (name == "album")
        OnBtnAlbum();
    else if (name == "myworks")
        OnBtnMyWorks();
    else if (name == "camera")
        OnBtnCamera();
    else if (name == "setting")
        OnBtnSetting();
}
