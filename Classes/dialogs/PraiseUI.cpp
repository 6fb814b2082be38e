#include "dialogs/PraiseUI.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/HostServices.h"
#include "dialogs/WindowBox.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <cstdio>

namespace {
const char* const kLayout = "res/praise_ui.csb";
const char* const kLitStar = "res/ui_star_1.png";
constexpr int kRateTextId = 15;
constexpr int kStarCount = 5;
constexpr float kShownY = 50, kHiddenY = -100;
// From the sheet's right edge to its close button's centre, as drawn.
constexpr float kCloseInset = 60;
} // namespace

PraiseUI* PraiseUI::create(HostServices* host)
{
    return te::createAutoreleased<PraiseUI>(host);
}

bool PraiseUI::init(HostServices* host)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDimAlpha;
    def.backKey = DialogDef::BackKey::Nothing;
    if (!DialogBase::init(def)) return false;
    host_ = host;
    setName("praise_ui");

    // Above the floor, below the layout's buttons: the stars are sprites, so
    // the node's own listener finds them.
    auto* touches = te::TouchListenerOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](te::Touch* t, te::Event*) { return onTouchBegan(t); };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, this);

    DialogLayout layout(kLayout);
    if (!layout.root()) return true; // the dim backdrop alone; the sheet is missing
    root_ = layout.root();
    const WindowBox box = VisibleWindow();
    const float x = box.origin.x + box.size.width * 0.5f;
    root_->setPosition(te::Vec2(x, box.origin.y + kHiddenY));
    root_->runAction(te::MoveTo::create(0.3f, te::Vec2(x, box.origin.y + kShownY)));
    addChild(root_);
    if (te::Node* bg = layout.need("bg"))
        bg->setContentSize(te::Size(box.size.width, bg->getContentSize().height));
    // The sheet spans the window, so its close button keeps the window's corner.
    if (te::Node* close = layout.need("btn_close")) close->setPositionX(box.size.width * 0.5f - kCloseInset);
    stars_ = layout.need("stars");
    layout.setText("text", GameConfig::GetInstance()->GetText(kRateTextId));
    BindClose(layout.button("btn_close"), [this] { markDone(); });
    return true;
}

int PraiseUI::StarAt(const te::Vec2& world) const
{
    if (!stars_) return -1;
    int i = 0;
    for (te::Node* star : stars_->getChildren()) {
        const te::Vec2 p = star->convertToNodeSpace(world);
        const te::Size& s = star->getContentSize();
        if (p.x > 0 && p.x < s.width && p.y > 0 && p.y < s.height) return i;
        ++i;
    }
    return -1;
}

bool PraiseUI::onTouchBegan(te::Touch* touch)
{
    const int star = IsClosing() ? -1 : StarAt(touch->getLocation());
    if (star >= 0) OnStar(star);
    return true; // every touch is the prompt's
}

void PraiseUI::OnStar(int index)
{
    if (IsClosing() || !stars_ || index < 0 || index >= int(stars_->getChildren().size())) return;
    int i = 0;
    for (te::Node* star : stars_->getChildren()) {
        if (i++ > index) break;
        if (auto* sprite = dynamic_cast<te::Sprite*>(star)) sprite->setTexture(std::string(kLitStar));
    }
    if (host_) {
        if (index == kStarCount - 1) host_->Praise();
        char event[32];
        std::snprintf(event, sizeof event, "stars:%d", index + 1);
        host_->tjEvent(event);
    }
    markDone();
    Close();
}

void PraiseUI::markDone()
{
    GameDB* db = GameDB::GetInstance();
    db->praiseDone = 1;
    db->SaveSetting();
}

void PraiseUI::PlayClose()
{
    if (closingPlayed_) return;
    closingPlayed_ = true;
    const WindowBox box = VisibleWindow();
    if (root_)
        root_->runAction(te::MoveTo::create(
            0.2f, te::Vec2(box.origin.x + box.size.width * 0.5f, box.origin.y + kHiddenY)));
    if (te::ColorLayer* backdrop = GetBackdrop()) backdrop->runAction(te::FadeOut::create(0.15f));
    runAction(te::Sequence::create({te::DelayTime::create(0.2f), te::RemoveSelf::create()}));
}

void PraiseUI::Leave()
{
    PlayClose();
}
