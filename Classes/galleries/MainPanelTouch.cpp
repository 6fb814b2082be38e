// The panel owns every touch on the page: it feeds the page and the strip
// under the finger, decides which of them a drag drives, and opens the tile
// a plain tap lands on.
#include "galleries/MainPanel.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenNavigator.h"
#include "engine/actions/InstantActions.h"
#include "engine/input/Touch.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TileGrid.h"
#include "galleries/GalleryTile.h"

#include <cmath>

namespace {
constexpr float kPressedScale = 0.95f;
constexpr float kDegrees = 57.2957f;
} // namespace

bool MainPanel::onTouchBegan(te::Touch* touch, te::Event* event)
{
    if (!isVisibleInTree()) return false;
    LetGoPressed();
    // A new touch means the player moved on from the tile that was loading.
    awaited_ = {-1, -1};
    pageTook_ = page_->onTouchBegan(touch, event);
    touchedStrip_ = nullptr;
    for (Strip& strip : strips_) {
        if (!strip.view->isVisible()) continue;
        if (strip.view->onTouchBegan(touch, event)) {
            touchedStrip_ = &strip;
            break;
        }
    }
    touchMode_ = !touchedStrip_ && pageTook_ ? 2 : 0;
    if (touchedStrip_) {
        // Outside every cell (past the last column, say) nothing is pressed.
        const int item = touchedStrip_->grid->itemAtWorld(touch->getLocation());
        if (item >= 0 && item < int(touchedStrip_->items.size())) {
            pressedItem_ = item;
            pressedNode_ = touchedStrip_->grid->tileOf(item);
            if (pressedNode_) pressedNode_->setScale(kPressedScale);
        }
    }
    return pageTook_ || touchedStrip_;
}

void MainPanel::onTouchMoved(te::Touch* touch, te::Event* event)
{
    if (!isVisibleInTree() || (!pageTook_ && !touchedStrip_)) return;
    const te::Vec2 d = touch->getLocationInView() - touch->getStartLocationInView();
    const float travel = d.length();
    if (touchMode_ == 0 && travel > kDecideDistance) {
        const float a = std::atan2(d.y, d.x) * kDegrees;
        const bool vertical = (a > 50 && a < 130) || (a < -50 && a > -130);
        touchMode_ = vertical ? 2 : 1;
    }
    if (touchMode_ == 1 && touchedStrip_)
        touchedStrip_->view->onTouchMoved(touch, event);
    else if (touchMode_ == 2 && pageTook_)
        page_->onTouchMoved(touch, event);
    if (pressedItem_ >= 0 && travel > kReleaseDistance) LetGoPressed();
}

void MainPanel::onTouchEnded(te::Touch* touch, te::Event* event)
{
    FinishTouch(touch, event, false);
}

void MainPanel::onTouchCancelled(te::Touch* touch, te::Event* event)
{
    FinishTouch(touch, event, true);
}

void MainPanel::FinishTouch(te::Touch* touch, te::Event* event, bool cancelled)
{
    Strip* strip = touchedStrip_;
    const bool page = pageTook_;
    const int item = pressedItem_;
    touchedStrip_ = nullptr;
    pageTook_ = false;
    touchMode_ = 0;
    LetGoPressed();
    // Every view that took the begin hears the end, so none keeps a finger
    // that has lifted.
    for (te::ui::ScrollView* view : {strip ? strip->view : nullptr, page ? page_ : nullptr}) {
        if (!view) continue;
        if (cancelled)
            view->onTouchCancelled(touch, event);
        else
            view->onTouchEnded(touch, event);
    }
    if (!cancelled && strip && item >= 0 && isVisibleInTree()) OpenItem(*strip, item);
}

void MainPanel::LetGoPressed()
{
    if (pressedNode_) pressedNode_->setScale(1.0f);
    pressedNode_ = nullptr;
    pressedItem_ = -1;
}

void MainPanel::OpenItem(Strip& strip, int index)
{
    Item_s& item = strip.items[size_t(index)];
    const int id = item.record->imageId;
    if (item.state == ITEM_CREATED && item.node) {
        OpenPicture(id);
        return;
    }
    if (item.state != ITEM_FAILED) {
        // Still loading: the mark says so, and the picture opens once it is built.
        if (item.node)
            gallerytile::NudgeMark(item.node, gallerytile::Centre(item.node) + gallerytile::kWindowOffset);
        awaited_ = {strip.typeId, index};
        return;
    }
    te::messageBox(GameConfig::GetInstance()->GetText(302), "");
    // A given-up picture is asked for again, once per missing file.
    const bool asked = AskMissing(id);
    for (const Place& place : placesOf_[id]) {
        Item_s& other = FindStrip(place.typeId)->items[size_t(place.item)];
        if (other.state != ITEM_FAILED) continue;
        if (!asked) {
            // Its files came in some other way: build it now.
            other.state = ITEM_READY;
            waiting_.push_back(place);
            continue;
        }
        other.state = ITEM_DOWNLOADING;
        if (other.node)
            gallerytile::ShowMark(other.node, false,
                                  gallerytile::Centre(other.node) + gallerytile::kWindowOffset);
    }
}

void MainPanel::OpenWhenBuilt(Strip& strip, int index)
{
    if (awaited_.typeId != strip.typeId || awaited_.item != index) return;
    if (strip.items[size_t(index)].state != ITEM_CREATED) return;
    awaited_ = {-1, -1};
    // Not while another screen has the player: the category gallery, another tab.
    if (!isVisibleInTree() || typePanel_) return;
    const int id = strip.items[size_t(index)].record->imageId;
    // After the grid's build step, not inside it.
    runAction(te::CallFunc::create([this, id] {
        if (isVisibleInTree() && !typePanel_) OpenPicture(id);
    }));
}

void MainPanel::OpenPicture(int id)
{
    if (!navigator_) return;
    if (GameDB::GetInstance()->GetImageFillGrids(id) < 1)
        navigator_->ShowDrawPanel(id, false);
    else
        navigator_->ShowUI(UI_DRAW_CONFIRM, id);
}
