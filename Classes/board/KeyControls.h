// KeyControls: keys on the board. Each key does what its button or gesture
// does: number keys are palette touches, letters the tool buttons, + and − one
// notch of the mouse wheel, arrows a short drag, Space a drag led by the
// pointer. A key whose button is hidden (the bucket on a half picture, share
// with the top bar faded out) does nothing, as a tap could not reach the
// button either. Gestures are played into the board's gesture rules over the
// frames after the key's, finger by finger, as the same fingers on the glass
// would arrive.
#pragma once

#include "board/logic/BoardGestures.h"

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <deque>
#include <vector>

// The buttons keys stand in for.
enum class KeyCommand { Bucket, Hint, Zoom, Share };

// What keys ask of the board and of the window around it.
class KeyTarget
{
public:
    virtual ~KeyTarget() = default;
    // As a touch on colour k's palette button; nothing when there is none.
    virtual void PressColour(int colorNum) = 0;
    // The unfinished colour step places from the selected one; 0 when none.
    virtual int UnfinishedNeighbour(int step) const = 0;
    virtual bool CommandShown(KeyCommand command) const = 0;
    virtual void RunCommand(KeyCommand command) = 0;
    // Home: the whole picture, as the zoom button's way back does.
    virtual void FitPicture() = 0;
    // A key gesture's finger is about to go down on the board.
    virtual void GestureBeginning() = 0;

    // The window as the player sees it, in window points (from the top left).
    virtual te::Rect ShownWindow() const = 0;
    virtual BoardPoint WindowToView(te::Vec2 window) const = 0;
    // The pointer's window point; false when it has not been seen.
    virtual bool PointerWindow(te::Vec2& window) const = 0;
    // A finger is on the screen anywhere (a key gesture would mix with it).
    virtual bool FingerOnScreen() const = 0;
};

class KeyControls
{
public:
    // One notch of the mouse wheel: a pinch by this factor over these frames.
    static constexpr float kZoomStepFactor = 1.15f;
    static constexpr int kZoomStepFrames = 4;

    KeyControls(BoardGestures& gestures, KeyTarget& target) : gestures_(gestures), target_(target) {}

    // A key pressed on the board; true when the board has a use for it.
    bool OnKey(te::KeyCode code, uint8_t mods);
    void OnKeyUp(te::KeyCode code);
    // Per frame, after the gestures' own step: pans while Space is held, then
    // plays this frame's part of the key gestures.
    void Update();
    // A key gesture is still playing.
    bool Playing() const { return !steps_.empty(); }

private:
    enum class Phase { Began, Moved, Ended };
    struct Finger
    {
        int id;
        te::Vec2 window;
    };
    struct Step
    {
        int frame; // frames from now
        Phase phase;
        std::vector<Finger> fingers;
    };
    bool GestureFree() const;
    bool FingersFree() const;
    void StartZoomNotch();
    void Add(int frame, Phase phase, std::vector<Finger> fingers);
    void Drag(te::Vec2 from, te::Vec2 to, int frames);
    void Pinch(te::Vec2 centre, float factor, int frames);
    void Play(const Step& step);

    BoardGestures& gestures_;
    KeyTarget& target_;
    std::deque<Step> steps_;
    bool spaceHeld_ = false;
    // + and − presses not yet played, in order: +1 in, −1 out.
    std::deque<int> zoomNotches_;
};
