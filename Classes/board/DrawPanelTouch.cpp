// Touches on the board: filtered to those that began on the board itself, then
// handed to the gesture machine in view coordinates.
#include "board/DrawPanel.h"

#include "content/GameDB.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

bool DrawPanel::TouchStartsOnControls(const te::Vec2& world) const
{
    const te::Vec2 local = convertToNodeSpace(world);
    if (local.y < paletteBarHeight) return true;
    if (drawTools && drawTools->isVisible()) {
        te::Node* bg = te::ui::findNode(drawTools, "bg");
        const float h = bg ? bg->getContentSize().height * bg->getScaleY() : 0;
        const float mid = drawTools->getPositionY();
        if (local.y >= mid - h * 0.5f && local.y <= mid + h * 0.5f) return true;
    }
    if (topBar && topBar->isVisible()) {
        for (te::Node* button : {static_cast<te::Node*>(backButton), static_cast<te::Node*>(shareButton)}) {
            if (!button || !button->isVisible()) continue;
            const te::Rect box = button->getBoundingBox();
            const te::Vec2 inBar = topBar->convertToNodeSpace(world);
            if (box.containsPoint(inBar)) return true;
        }
    }
    return false;
}

std::vector<GestureTouch> DrawPanel::BoardTouches(const std::vector<te::Touch*>& touches, bool began,
                                                  bool ending)
{
    std::vector<GestureTouch> out;
    out.reserve(touches.size());
    for (te::Touch* t : touches) {
        const int id = t->getId();
        auto it = std::find(boardTouchIds_.begin(), boardTouchIds_.end(), id);
        if (began) {
            // A touch that starts on the palette, the tool bar or a top-bar
            // button belongs to those controls for its whole life.
            if (TouchStartsOnControls(t->getLocation())) {
                if (it != boardTouchIds_.end()) boardTouchIds_.erase(it);
                continue;
            }
            if (it == boardTouchIds_.end()) boardTouchIds_.push_back(id);
        } else if (it == boardTouchIds_.end()) {
            continue;
        } else if (ending) {
            boardTouchIds_.erase(it);
        }
        const te::Vec2 v = t->getLocationInView();
        out.push_back({id, {v.x, v.y}});
    }
    return out;
}

void DrawPanel::onTouchesBegan(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    const std::vector<GestureTouch> list = BoardTouches(touches, true, false);
    if (list.empty()) return;
    ReturnToolsAfterFinish();
    gestures_.Began(list);
}

void DrawPanel::onTouchesMoved(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    const std::vector<GestureTouch> list = BoardTouches(touches, false, false);
    if (!list.empty()) gestures_.Moved(list);
}

void DrawPanel::onTouchesEnded(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    const std::vector<GestureTouch> list = BoardTouches(touches, false, true);
    if (!list.empty()) gestures_.Ended(list);
}

void DrawPanel::onTouchesCancelled(const std::vector<te::Touch*>& touches, te::Event* event)
{
    onTouchesEnded(touches, event);
}

void DrawPanel::OnTap(BoardPoint p)
{
    if (closing_ || !loaded_) return;
    const te::Vec2 point(p.x, p.y);
    if (bucketMode)
        DoPaintBucket(point);
    else if (!isHalf && autoZoom)
        AutoZoomIn();
    else
        SetTile(point);
}

void DrawPanel::OnLongPressStarted()
{
    if (brushMark) brushMark->setVisible(true);
    if (GameDB::GetInstance()->longPressShakeOff == 0 && game) game->ShakePhone(1);
}

void DrawPanel::OnGestureEnded()
{
    if (brushMark) brushMark->setVisible(false);
}
