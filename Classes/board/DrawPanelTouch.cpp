// Touches on the board: those that began on the board itself go to the
// gesture rules, whose taps, presses and strokes come back here.
#include "board/DrawPanel.h"

#include "content/GameDB.h"

#include "engine/ui/Button.h"

bool DrawPanel::TouchStartsOnControls(const te::Vec2& world) const
{
    const te::Vec2 local = convertToNodeSpace(world);
    if (local.y < PaletteBar::kHeight) return true;
    if (tools_.Covers(local.y)) return true;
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

void DrawPanel::onTouchesBegan(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    // A key's gesture holds the first finger ids while it plays (a few
    // frames); a finger landing then is left to no one rather than mixed in.
    if (keys_.Playing()) return;
    const std::vector<GestureTouch> list = touches_.Take(touches, BoardTouches::Phase::Began);
    if (list.empty()) return;
    finish_.ReturnTools();
    sounds_.BeginStroke();
    gestures_.Began(list);
}

void DrawPanel::onTouchesMoved(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    const std::vector<GestureTouch> list = touches_.Take(touches, BoardTouches::Phase::Moved);
    if (!list.empty()) gestures_.Moved(list);
}

void DrawPanel::onTouchesEnded(const std::vector<te::Touch*>& touches, te::Event*)
{
    if (closing_ || !loaded_) return;
    const std::vector<GestureTouch> list = touches_.Take(touches, BoardTouches::Phase::Ended);
    if (!list.empty()) gestures_.Ended(list);
}

void DrawPanel::OnTap(BoardPoint p)
{
    if (closing_ || !loaded_) return;
    const te::Vec2 point(p.x, p.y);
    if (tools_.Bucket())
        DoPaintBucket(point);
    else if (!isHalf && autoZoom)
        AutoZoomIn();
    else
        SetTile(point);
}

void DrawPanel::OnLongPressStarted()
{
    tools_.ShowBrush(true);
    if (GameDB::GetInstance()->longPressShakeOff == 0 && game) game->ShakePhone(1);
}

void DrawPanel::OnGestureEnded()
{
    tools_.ShowBrush(false);
}
