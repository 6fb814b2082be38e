// The canvas's touch gestures: press, pan, pinch and draw, and the snap back
// to the window when the fingers are gone. The editor feeds it touches and
// frames; it moves and scales the canvas and asks for tool strokes through
// the surface.
//
// States: 0 idle, 1 pan, 2 pinch, 3 press, 4 draw. A touch begins a press;
// a move of more than 10 points pans; a second finger pinches (the scale held
// within 0.5 to 16); a press held over 0.35 s draws; a press lifted within
// 0.1 s is a tap.
#pragma once

#include "editor/logic/CanvasGeometry.h"

#include <cstddef>
#include <vector>

class CanvasSurface
{
public:
    virtual ~CanvasSurface() = default;
    virtual CanvasPoint CanvasPosition() const = 0;
    virtual float CanvasScale() const = 0;
    // Direct moves stop a snap back that is running.
    virtual void SetCanvasTransform(CanvasPoint position, float scale) = 0;
    // The snap back: one 0.2 s move (and scale) to the target.
    virtual void SnapCanvasTo(CanvasPoint position, float scale) = 0;
    // The pen or the eraser at a window point, during a stroke.
    virtual bool StrokeAt(CanvasPoint window) = 0;
    // A tap: eraser, bucket or pen, whichever mode is on.
    virtual void TapAt(CanvasPoint window) = 0;
    // The stroke is over however it ended (lifted, cancelled, turned into a pinch).
    virtual void StrokeEnded() = 0;
};

struct GestureTouch
{
    int id = 0;
    CanvasPoint location, previous, start;
};

struct GestureFrame
{
    float width = 720, height = 1280; // window, points
    float homeY = 730;                // the canvas centre at rest
    int cellSize = 7;
};

class EditorGestures
{
public:
    enum State { Idle = 0, Pan = 1, Pinch = 2, Press = 3, Draw = 4 };
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 16.0f;
    static constexpr float kTapSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.35f;

    EditorGestures(CanvasSurface& surface, GestureFrame frame);

    void Began(const GestureTouch& touch);
    void Moved(const GestureTouch& touch);
    void Ended(const GestureTouch& touch);
    void Cancelled(const GestureTouch& touch);
    void Update(float dt);

    State GetState() const { return state_; }
    float PinchBase() const { return pinchBase_; }
    // Where the snap back would take the canvas now (position, scale).
    void SnapTarget(CanvasPoint& position, float& scale) const;

private:
    struct Active
    {
        int id;
        CanvasPoint location;
    };
    void BasePinch();
    void Remove(int id);
    void EndStroke();
    float Distance01() const;

    CanvasSurface& surface_;
    GestureFrame frame_;
    State state_ = Idle;
    float touchTime_ = 0;
    float pinchBase_ = 0; // 0 while the fingers are under a point apart
    CanvasPoint pinchAnchor_;
    std::vector<Active> active_;
    int strokeTouch_ = -1; // the touch a stroke follows
    bool strokeOpen_ = false;
};
