// A board surface in plain arithmetic: the panel fills the window at the
// origin, the board is its child, animations land when Settle() is called.
#pragma once

#include "board/logic/BoardGestures.h"

#include <cmath>
#include <vector>

class FakeSurface : public GestureSurface
{
public:
    FakeSurface(int cols, int rows)
    {
        frame = MakeBoardFrame(720, 1280, cols, rows);
        scale = frame.minScale;
        position = frame.center;
    }

    const BoardFrame& Frame() const override { return frame; }
    BoardPoint ViewToParent(BoardPoint v) const override { return {v.x, frame.winH - v.y}; }
    BoardPoint ViewToBoard(BoardPoint v) const override
    {
        const BoardPoint p = ViewToParent(v);
        return {anchor.x * frame.boardW + (p.x - position.x) / scale,
                anchor.y * frame.boardH + (p.y - position.y) / scale};
    }
    // Where a board point shows in view.
    BoardPoint BoardToView(BoardPoint b) const
    {
        const float px = position.x + (b.x - anchor.x * frame.boardW) * scale;
        const float py = position.y + (b.y - anchor.y * frame.boardH) * scale;
        return {px, frame.winH - py};
    }
    float BoardScale() const override { return scale; }
    BoardPoint BoardPosition() const override { return position; }
    BoardPoint BoardAnchor() const override { return anchor; }
    void SetBoardScale(float s) override { scale = s; }
    void SetBoardPosition(BoardPoint p) override { position = p; }
    void SetBoardAnchor(BoardPoint a) override { anchor = a; }
    void StopBoardAction(int tag) override
    {
        if (tag == kMoveActionTag) moveRunning = false;
        if (tag == kScaleActionTag) scaleRunning = false;
    }
    void AnimateBoardScale(float t, int) override
    {
        scaleRunning = true;
        scaleTarget = t;
    }
    void AnimateBoardMove(BoardPoint t, int) override
    {
        moveRunning = true;
        moveTarget = t;
    }
    void OnScaling(float) override {}
    bool BucketMode() const override { return bucket; }
    void OnTap(BoardPoint p) override { taps.push_back(p); }
    void OnPaintAt(BoardPoint p) override { paints.push_back(p); }
    void OnPaintStroke(BoardPoint, BoardPoint to) override { strokes.push_back(to); }
    void OnLongPressStarted() override { ++longPresses; }
    void OnGestureEnded() override {}
    void OnPinched() override { ++pinches; }

    void Settle()
    {
        if (scaleRunning) scale = scaleTarget;
        if (moveRunning) position = moveTarget;
        scaleRunning = moveRunning = false;
    }

    BoardFrame frame;
    float scale = 1;
    BoardPoint position;
    BoardPoint anchor{0.5f, 0.5f};
    bool scaleRunning = false, moveRunning = false;
    float scaleTarget = 0;
    BoardPoint moveTarget;
    bool bucket = false;
    std::vector<BoardPoint> taps, paints, strokes;
    int longPresses = 0, pinches = 0;
};
