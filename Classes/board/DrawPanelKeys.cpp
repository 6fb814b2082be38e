// Keys on the board. Each key does what its button or gesture does: number
// keys are palette touches, letters the tool buttons, + and − one notch of the
// mouse wheel, arrows a short drag, Space a drag led by the pointer. A key
// whose button is hidden (the bucket on a half picture, share with the top
// bar faded out) does nothing, as a tap could not reach the button either.
#include "board/DrawPanel.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

// A tenth of the window per arrow press.
constexpr float kArrowPanFraction = 0.1f;
// The arrow's drag takes one frame: one move of more than the pan threshold,
// so it pans and never becomes a tap or a long press.
constexpr int kArrowPanFrames = 1;

bool Shown(const te::Node* node)
{
    return node && node->isVisibleInTree();
}

} // namespace

void DrawPanel::OnColorButton(te::ui::Widget* button)
{
    if (closing_ || !loaded_ || !button) return;
    SelectColor(button);
    if (!isHalf && autoZoom) AutoZoomIn();
}

int DrawPanel::ProgressPercent() const
{
    if (!loaded_) return 0;
    if (isHalf) return model_.HalfProgressPercent();
    const int total = model_.totalGrids();
    return total > 0 ? int(int64_t(model_.FilledGrids()) * 100 / total) : 100;
}

void DrawPanel::ReportProgress()
{
    const int p = ProgressPercent();
    if (p == progressReported_) return;
    progressReported_ = p;
    if (game) game->OnBoardProgress(imageId, p);
}

bool DrawPanel::KeyGestureFree() const
{
    // A finger on the board, or a key gesture still playing, would mix with a new one.
    return !keyGestures_.busy() && !gestures_.touch0Down() && !gestures_.touch1Down() &&
           !gestures_.hoverPanning() && te::EventDispatcher::instance().activeTouchCount() == 0;
}

void DrawPanel::SelectNeighbourColor(int step)
{
    // The previous or next unfinished colour, round the palette.
    const int n = model_.colorCount();
    if (n < 1) return;
    const int from = selColorNum >= 1 && selColorNum <= n ? selColorNum : (step > 0 ? 0 : n + 1);
    for (int i = 1; i <= n; ++i) {
        const int k = ((from - 1 + step * i) % n + n) % n + 1;
        if (model_.GetColorRemain(k) > 0) {
            OnColorButton(GetColorButton(k));
            return;
        }
    }
}

bool DrawPanel::OnKey(te::KeyCode code, uint8_t mods)
{
    if (closing_ || !loaded_) return false;
    const bool shift = (mods & te::KeyModShift) != 0, ctrl = (mods & te::KeyModCtrl) != 0;
    const te::Rect shown = te::Director::instance().getShownWindowRect();
    const te::Vec2 centre(shown.getMidX(), shown.getMidY());
    if (const int digit = te::keyDigit(code); digit >= 0 && !ctrl) {
        const int k = (digit == 0 ? 10 : digit) + (shift ? 10 : 0);
        if (te::ui::Widget* button = GetColorButton(k)) OnColorButton(button);
        return true;
    }
    switch (code) {
    case te::KeyCode::BracketLeft:
        SelectNeighbourColor(-1);
        return true;
    case te::KeyCode::BracketRight:
        SelectNeighbourColor(1);
        return true;
    case te::KeyCode::Plus:
    case te::KeyCode::Minus:
        if (KeyGestureFree()) {
            const float f = te::GestureSynth::kWheelStepFactor;
            keyGestures_.pinch(centre, code == te::KeyCode::Plus ? f : 1.f / f,
                               te::GestureSynth::kWheelStepFrames);
        }
        return true;
    case te::KeyCode::Left:
    case te::KeyCode::Right:
    case te::KeyCode::Up:
    case te::KeyCode::Down:
        if (KeyGestureFree()) {
            // The view moves the arrow's way over the picture: the board the other way.
            te::Vec2 d;
            if (code == te::KeyCode::Left) d.x = 1;
            if (code == te::KeyCode::Right) d.x = -1;
            if (code == te::KeyCode::Up) d.y = 1;
            if (code == te::KeyCode::Down) d.y = -1;
            const te::Vec2 by(d.x * shown.size.width * kArrowPanFraction,
                              d.y * shown.size.height * kArrowPanFraction);
            keyGestures_.drag(centre, centre + by, kArrowPanFrames);
        }
        return true;
    case te::KeyCode::Home:
        ScaleToMin();
        return true;
    case te::KeyCode::Space:
        spaceHeld_ = true;
        return true;
    default:
        break;
    }
    if (ctrl && code == te::letterKey('S')) {
        if (Shown(shareButton)) OnBtnShare();
        return true;
    }
    if (ctrl || (mods & te::KeyModAlt)) return false;
    if (code == te::letterKey('B')) {
        if (Shown(paintToolButton)) OnBtnPaintTool();
        return true;
    }
    if (code == te::letterKey('H')) {
        if (Shown(tipToolButton)) OnBtnTipTool();
        return true;
    }
    if (code == te::letterKey('Z')) {
        if (Shown(zoomToolButton)) OnBtnZoomTool();
        return true;
    }
    return false;
}

void DrawPanel::OnKeyUp(te::KeyCode code)
{
    if (code != te::KeyCode::Space) return;
    spaceHeld_ = false;
    gestures_.HoverPanEnd();
}

void DrawPanel::UpdateKeys()
{
    te::Director& director = te::Director::instance();
    keyGestures_.feed(te::EventDispatcher::instance().input());
    if (!spaceHeld_) return;
    te::Vec2 window;
    if (!te::EventDispatcher::instance().pointerWindow(window)) return;
    const te::Vec2 view = director.convertToUI(director.windowToWorld(window));
    gestures_.HoverPanTo({view.x, view.y});
}
