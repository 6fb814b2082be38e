#include "board/logic/BoardGestures.h"

#include <cmath>

namespace {

float Distance(BoardPoint a, BoardPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

BoardPoint Mid(BoardPoint a, BoardPoint b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

int CellOf(float v)
{
    return CellIndexOf(v);
}

} // namespace

void BoardGestures::ClearFingers()
{
    touch0Down_ = touch1Down_ = false;
    dragPaint_ = false;
}

void BoardGestures::Began(const std::vector<GestureTouch>& touches)
{
    for (const GestureTouch& t : touches) {
        if (t.id == 0) {
            touch0Down_ = true;
            tapPending_ = true;
            touch0Start_ = touch0Cur_ = touch0Prev_ = t.view;
            if (touch1Down_) {
                StartPinchStep();
            } else {
                lastPaintPos_ = s_.ViewToBoard(t.view);
                pressTime_ = 0;
            }
            s_.StopBoardAction(kMoveActionTag);
        } else if (t.id == 1 && !dragPaint_) {
            touch1Down_ = true;
            touch1Start_ = touch1Cur_ = touch1Prev_ = t.view;
            StartPinchStep();
        }
    }
}

void BoardGestures::StartPinchStep()
{
    pinchMid_ = Mid(touch0Cur_, touch1Cur_);
    // Re-anchor at the fingers' midpoint without moving the board on screen,
    // so the scale that follows happens about the fingers.
    const BoardFrame& f = s_.Frame();
    const BoardPoint p = s_.ViewToBoard(pinchMid_);
    if (f.boardW > 0 && f.boardH > 0 && std::isfinite(p.x) && std::isfinite(p.y)) {
        s_.SetBoardAnchor({p.x / f.boardW, p.y / f.boardH});
        s_.SetBoardPosition(s_.ViewToParent(pinchMid_));
    }
    s_.StopBoardAction(kScaleActionTag);
    // A running move was aimed with the old anchor and would now drag the board off.
    s_.StopBoardAction(kMoveActionTag);
    tapPending_ = false;
}

void BoardGestures::PanBy(float dx, float dy)
{
    const BoardBounds b = GetBoundary(s_.Frame(), s_.BoardAnchor(), s_.BoardScale());
    const BoardPoint p = s_.BoardPosition();
    if (p.x < b.minX || p.x > b.maxX) dx *= 0.35f;
    if (p.y < b.minY || p.y > b.maxY) dy *= 0.35f;
    s_.SetBoardPosition({p.x + dx, p.y - dy});
    OnMoving();
}

void BoardGestures::Moved(const std::vector<GestureTouch>& touches)
{
    if (dragPaint_) {
        for (const GestureTouch& t : touches) {
            if (t.id != 0) continue;
            const BoardPoint p = s_.ViewToBoard(t.view);
            if (CellOf(p.x) != CellOf(lastPaintPos_.x) || CellOf(p.y) != CellOf(lastPaintPos_.y)) {
                const BoardPoint from = lastPaintPos_;
                lastPaintPos_ = p;
                s_.OnPaintStroke(from, p);
            }
            break;
        }
        return;
    }
    if (!touch0Down_ && !touch1Down_) return;
    // A touch that is not down (its start was refused or never seen) is no
    // finger of this gesture: its positions would feed a pinch stale data.
    for (const GestureTouch& t : touches) {
        if (t.id == 0 && touch0Down_) touch0Cur_ = t.view;
        if (t.id == 1 && touch1Down_) touch1Cur_ = t.view;
    }
    if (touches.size() == 1) {
        const GestureTouch& t = touches[0];
        const bool lone0 = t.id == 0 && touch0Down_ && !touch1Down_;
        const bool lone1 = t.id == 1 && touch1Down_ && !touch0Down_;
        if (lone0 || lone1) {
            BoardPoint& start = lone0 ? touch0Start_ : touch1Start_;
            BoardPoint& prevRef = lone0 ? touch0Prev_ : touch1Prev_;
            start = t.view;
            const BoardPoint prev = prevRef;
            prevRef = t.view;
            // The threshold is per event and does not accumulate: slow drags do not pan.
            if (Distance(prev, t.view) > 5) PanBy(t.view.x - prev.x, t.view.y - prev.y);
            return;
        }
        if ((t.id == 0 || t.id == 1) && touch0Down_ && touch1Down_) PinchStep();
        return;
    }
    if (touches.size() >= 2) {
        const int a = touches[0].id;
        const int b = touches[1].id;
        const bool pair = (a == 0 && b == 1) || (a == 1 && b == 0);
        if (pair && touch0Down_ && touch1Down_) PinchStep();
    }
}

void BoardGestures::PinchStep()
{
    const BoardFrame& f = s_.Frame();
    const float d0 = Distance(touch1Start_, touch0Start_);
    const float d1 = Distance(touch1Cur_, touch0Cur_);
    // Fingers that started on one point give no ratio (a NaN scale would ruin
    // the board); the step still carries the references forward.
    if (d0 >= 1.0f) {
        float factor = (d1 - d0) / d0;
        const float s = s_.BoardScale();
        if (s <= f.minScale || SameFloat(s, f.minScale))
            factor *= 0.1f;
        else if (s >= f.maxScale || SameFloat(s, f.maxScale))
            factor *= 0.7f;
        const float n = RaiseThenLower(s + factor, 0.5f * f.minScale, 1.5f * f.maxScale);
        s_.SetBoardScale(n);
        s_.OnScaling(n);
        s_.OnPinched();
    }
    touch0Start_ = touch0Cur_;
    touch1Start_ = touch1Cur_;
    const BoardPoint mid = Mid(touch0Cur_, touch1Cur_);
    if (Distance(mid, pinchMid_) > 0.1f) PanBy(mid.x - pinchMid_.x, mid.y - pinchMid_.y);
    pinchMid_ = mid;
    touch0Prev_ = touch0Cur_;
    touch1Prev_ = touch1Cur_;
}

void BoardGestures::Ended(const std::vector<GestureTouch>& touches)
{
    bool ended01 = false;
    bool ended0 = false;
    BoardPoint end0;
    for (const GestureTouch& t : touches) {
        if (t.id == 0 && touch0Down_) {
            touch0Down_ = false;
            dragPaint_ = false;
            ended0 = ended01 = true;
            end0 = t.view;
        } else if (t.id == 1 && touch1Down_) {
            touch1Down_ = false;
            ended01 = true;
        }
    }
    if (ended01 && !touch0Down_ && !touch1Down_) SnapBackIntoLimits();
    if (tapPending_ && ended0) {
        tapPending_ = false;
        s_.OnTap(s_.ViewToBoard(end0));
    }
    s_.OnGestureEnded();
}

void BoardGestures::SnapBackIntoLimits()
{
    const BoardFrame& f = s_.Frame();
    const float s = s_.BoardScale();
    const SnapTarget target = SnapBack(f, s_.BoardAnchor(), s_.BoardPosition(), s);
    if (!SameFloat(target.scale, s)) {
        s_.AnimateBoardScale(target.scale, kScaleActionTag);
        tapPending_ = false;
    }
    if (!SamePoint(target.position, s_.BoardPosition())) {
        s_.AnimateBoardMove(target.position, kMoveActionTag);
        tapPending_ = false;
    }
}

void BoardGestures::HoverPanTo(BoardPoint view)
{
    if (touch0Down_ || touch1Down_) return;
    if (!hoverPanning_) {
        // As a finger going down: the board stops gliding and the pan starts here.
        hoverPanning_ = true;
        hoverPrev_ = view;
        s_.StopBoardAction(kMoveActionTag);
        return;
    }
    const BoardPoint prev = hoverPrev_;
    hoverPrev_ = view;
    if (Distance(prev, view) > 5) PanBy(view.x - prev.x, view.y - prev.y);
}

void BoardGestures::HoverPanEnd()
{
    if (!hoverPanning_) return;
    hoverPanning_ = false;
    if (!touch0Down_ && !touch1Down_) SnapBackIntoLimits();
}

void BoardGestures::Update(float dt)
{
    if (!tapPending_) return;
    pressTime_ += dt;
    if (pressTime_ < kLongPressSeconds) return;
    tapPending_ = false;
    if (s_.BucketMode()) return;
    dragPaint_ = true;
    // Where the finger is now: an animation may have moved the board since it went down.
    lastPaintPos_ = s_.ViewToBoard(touch0Cur_);
    s_.OnPaintAt(lastPaintPos_);
    s_.OnLongPressStarted();
}
