// BoardGestures: turns the board's touches into pans, pinches, taps, long
// presses and drag painting. Plain logic over a GestureSurface, so the same
// machine drives the real board and the tests.
//
// Only touch ids 0 and 1 take part. One finger: a tap (lifted before 0.16 s
// and before a pan), a long press that starts drag painting (held 0.16 s), or
// a pan (one move event of more than 5 points). A second finger starts a pinch
// about the fingers' midpoint; a pinch never ends in a tap and drag painting
// refuses a second finger. When the last finger leaves the board snaps back.
#pragma once

#include "board/logic/BoardGeometry.h"
#include "board/logic/BoardTypes.h"

#include <vector>

// Action tags on the board node.
inline constexpr int kMoveActionTag = 1;
inline constexpr int kScaleActionTag = 2;
inline constexpr float kLongPressSeconds = 0.16f;
inline constexpr float kGestureAnimSeconds = 0.15f;

// What the gestures need of the board; points "in view" have y downwards.
class GestureSurface
{
public:
    virtual ~GestureSurface() = default;
    virtual const BoardFrame& Frame() const = 0;
    virtual BoardPoint ViewToBoard(BoardPoint view) const = 0;
    // Into the space the board's position lives in (the panel's).
    virtual BoardPoint ViewToParent(BoardPoint view) const = 0;
    virtual float BoardScale() const = 0;
    virtual BoardPoint BoardPosition() const = 0;
    virtual BoardPoint BoardAnchor() const = 0;
    virtual void SetBoardScale(float s) = 0;
    virtual void SetBoardPosition(BoardPoint p) = 0;
    virtual void SetBoardAnchor(BoardPoint a) = 0;
    virtual void StopBoardAction(int tag) = 0;
    // 0.15 s, ease-out rate 1.5, with the given tag.
    virtual void AnimateBoardScale(float target, int tag) = 0;
    virtual void AnimateBoardMove(BoardPoint target, int tag) = 0;
    virtual void OnScaling(float s) = 0;

    // Board reactions.
    virtual bool BucketMode() const = 0;
    virtual void OnTap(BoardPoint boardPoint) = 0;
    // Paints at a board point (a long press as it fires).
    virtual void OnPaintAt(BoardPoint boardPoint) = 0;
    // Drag painting moved from one board point to another.
    virtual void OnPaintStroke(BoardPoint from, BoardPoint to) = 0;
    virtual void OnLongPressStarted() = 0; // brush mark, vibration
    virtual void OnGestureEnded() = 0;     // hides the brush mark
    virtual void OnPinched() = 0;          // a pinch step ends auto zoom
};

struct GestureTouch
{
    int id = 0;
    BoardPoint view;
};

class BoardGestures
{
public:
    explicit BoardGestures(GestureSurface& surface) : s_(surface) {}

    void Began(const std::vector<GestureTouch>& touches);
    void Moved(const std::vector<GestureTouch>& touches);
    // Also used for cancelled touches.
    void Ended(const std::vector<GestureTouch>& touches);
    void Update(float dt);
    // Forgets both fingers and drag painting (the board went back to its fit scale).
    void ClearFingers();
    // A pan led by the pointer with no finger down (a key held while the
    // mouse moves): each step pans as a one-finger move does, and the end
    // snaps back as a lifted finger does. Ignored while a finger is down.
    void HoverPanTo(BoardPoint view);
    void HoverPanEnd();
    bool hoverPanning() const { return hoverPanning_; }

    bool touch0Down() const { return touch0Down_; }
    bool touch1Down() const { return touch1Down_; }
    bool tapPending() const { return tapPending_; }
    bool dragPaint() const { return dragPaint_; }
    // A pan step ran (OnMoving): the touch can no longer be a tap.
    void OnMoving() { tapPending_ = false; }
    void ClearTapPending() { tapPending_ = false; }

private:
    void StartPinchStep();
    void PinchStep();
    void PanBy(float dx, float dy);
    void SnapBackIntoLimits();

    GestureSurface& s_;
    bool touch0Down_ = false;
    bool touch1Down_ = false;
    BoardPoint touch0Start_, touch1Start_;
    BoardPoint touch0Cur_, touch1Cur_;
    BoardPoint touch0Prev_, touch1Prev_;
    BoardPoint pinchMid_;
    bool tapPending_ = false;
    float pressTime_ = 0;
    bool dragPaint_ = false;
    BoardPoint lastPaintPos_;
    bool hoverPanning_ = false;
    BoardPoint hoverPrev_;
};
