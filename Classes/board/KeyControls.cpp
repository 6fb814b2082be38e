#include "board/KeyControls.h"

#include <algorithm>

namespace {

// A tenth of the window per arrow press.
constexpr float kArrowPanFraction = 0.1f;
// The arrow's drag takes one frame: one move of more than the pan threshold,
// so it pans and never becomes a tap or a long press.
constexpr int kArrowPanFrames = 1;
// The pinch's fingers start this far either side of the window's centre.
constexpr float kPinchRadius = 100;

} // namespace

bool KeyControls::GestureFree() const
{
    // A finger on the board, or a key gesture still playing, would mix with a new one.
    return !Playing() && FingersFree();
}

bool KeyControls::FingersFree() const
{
    return !gestures_.touch0Down() && !gestures_.touch1Down() && !gestures_.hoverPanning() &&
           !target_.FingerOnScreen();
}

void KeyControls::StartZoomNotch()
{
    if (zoomNotches_.empty() || Playing()) return;
    // A finger came down meanwhile: the waiting notches would mix with it.
    if (!GestureFree()) {
        zoomNotches_.clear();
        return;
    }
    const int notch = zoomNotches_.front();
    zoomNotches_.pop_front();
    const te::Rect shown = target_.ShownWindow();
    Pinch(te::Vec2(shown.getMidX(), shown.getMidY()), notch > 0 ? kZoomStepFactor : 1.f / kZoomStepFactor,
          kZoomStepFrames);
}

bool KeyControls::OnKey(te::KeyCode code, uint8_t mods)
{
    const bool shift = (mods & te::KeyModShift) != 0, ctrl = (mods & te::KeyModCtrl) != 0;
    const te::Rect shown = target_.ShownWindow();
    const te::Vec2 centre(shown.getMidX(), shown.getMidY());
    if (const int digit = te::keyDigit(code); digit >= 0 && !ctrl) {
        target_.PressColour((digit == 0 ? 10 : digit) + (shift ? 10 : 0));
        return true;
    }
    switch (code) {
    case te::KeyCode::BracketLeft:
    case te::KeyCode::BracketRight:
        if (const int k = target_.UnfinishedNeighbour(code == te::KeyCode::BracketLeft ? -1 : 1))
            target_.PressColour(k);
        return true;
    case te::KeyCode::Plus:
    case te::KeyCode::Minus:
        // A notch pressed while the one before still plays waits its turn: a
        // quick run of presses is that many notches, not one per gesture's length.
        if (Playing() || GestureFree()) {
            zoomNotches_.push_back(code == te::KeyCode::Plus ? 1 : -1);
            StartZoomNotch();
        }
        return true;
    case te::KeyCode::Left:
    case te::KeyCode::Right:
    case te::KeyCode::Up:
    case te::KeyCode::Down:
        if (GestureFree()) {
            // The view moves the arrow's way over the picture: the board the other way.
            te::Vec2 d;
            if (code == te::KeyCode::Left) d.x = 1;
            if (code == te::KeyCode::Right) d.x = -1;
            if (code == te::KeyCode::Up) d.y = 1;
            if (code == te::KeyCode::Down) d.y = -1;
            const te::Vec2 by(d.x * shown.size.width * kArrowPanFraction,
                              d.y * shown.size.height * kArrowPanFraction);
            Drag(centre, centre + by, kArrowPanFrames);
        }
        return true;
    case te::KeyCode::Home:
        target_.FitPicture();
        return true;
    case te::KeyCode::Space:
        spaceHeld_ = true;
        return true;
    default:
        break;
    }
    auto command = [this](KeyCommand c) {
        if (target_.CommandShown(c)) target_.RunCommand(c);
        return true;
    };
    if (ctrl && code == te::letterKey('S')) return command(KeyCommand::Share);
    if (ctrl || (mods & te::KeyModAlt)) return false;
    if (code == te::letterKey('B')) return command(KeyCommand::Bucket);
    if (code == te::letterKey('H')) return command(KeyCommand::Hint);
    if (code == te::letterKey('Z')) return command(KeyCommand::Zoom);
    return false;
}

void KeyControls::OnKeyUp(te::KeyCode code)
{
    if (code != te::KeyCode::Space) return;
    spaceHeld_ = false;
    gestures_.HoverPanEnd();
}

void KeyControls::Add(int frame, Phase phase, std::vector<Finger> fingers)
{
    steps_.push_back({frame, phase, std::move(fingers)});
}

// Fingers take the ids the first fingers on an empty screen take: 0, then 1.
void KeyControls::Drag(te::Vec2 from, te::Vec2 to, int frames)
{
    const int n = std::max(1, frames);
    Add(0, Phase::Began, {{0, from}});
    for (int k = 1; k <= n; ++k) Add(k, Phase::Moved, {{0, from + (to - from) * (float(k) / float(n))}});
    Add(n, Phase::Ended, {{0, to}});
}

void KeyControls::Pinch(te::Vec2 centre, float factor, int frames)
{
    const int n = std::max(1, frames);
    const float radius = kPinchRadius;
    Add(0, Phase::Began, {{0, centre - te::Vec2(radius, 0)}});
    Add(0, Phase::Began, {{1, centre + te::Vec2(radius, 0)}});
    te::Vec2 last;
    for (int k = 1; k <= n; ++k) {
        const float r = radius * (1.f + (factor - 1.f) * float(k) / float(n));
        Add(k, Phase::Moved, {{0, centre - te::Vec2(r, 0)}, {1, centre + te::Vec2(r, 0)}});
        last = te::Vec2(r, 0);
    }
    // Each finger lifts on its own, as two fingers never leave the glass at once.
    Add(n, Phase::Ended, {{0, centre - last}});
    Add(n, Phase::Ended, {{1, centre + last}});
}

void KeyControls::Play(const Step& step)
{
    std::vector<GestureTouch> touches;
    touches.reserve(step.fingers.size());
    for (const Finger& f : step.fingers) touches.push_back({f.id, target_.WindowToView(f.window)});
    switch (step.phase) {
    case Phase::Began:
        target_.GestureBeginning();
        gestures_.Began(touches);
        break;
    case Phase::Moved:
        gestures_.Moved(touches);
        break;
    case Phase::Ended:
        gestures_.Ended(touches);
        break;
    }
}

void KeyControls::Update()
{
    if (spaceHeld_) {
        te::Vec2 window;
        if (target_.PointerWindow(window)) gestures_.HoverPanTo(target_.WindowToView(window));
    }
    // This frame's steps, then the rest come a frame nearer.
    while (!steps_.empty() && steps_.front().frame <= 0) {
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        Play(step);
    }
    for (Step& s : steps_) --s.frame;
    // The next waiting notch starts the frame after the one before ends.
    if (!Playing()) StartZoomNotch();
}
