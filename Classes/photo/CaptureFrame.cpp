#include "photo/CaptureFrame.h"

#include <algorithm>

namespace photo {

namespace {
// The layout's own places, drawn for 720 × 1280.
constexpr float kDrawnHeight = 1280;
constexpr float kPreviewY = 155;
constexpr float kPreviewSide = 750;
constexpr float kBarHeight = 120;
constexpr float kCloseInset = 70;
// The middle of the controls, from the size label down to the buttons' feet.
constexpr float kControlsMidY = -390;
constexpr float kMargin = 40;
} // namespace

CaptureFrame PlaceCapture(te::Size window)
{
    CaptureFrame f;
    const float halfH = window.height / 2;
    f.top = std::max(0.0f, (window.height - kDrawnHeight) / 2);
    f.closeX = kCloseInset - window.width / 2;
    f.barWidth = window.width;
    if (window.width <= window.height) {
        f.previewSide = std::min(kPreviewSide, window.width);
        f.preview = {0, kPreviewY + f.top};
        f.controls = {0, 0};
        return f;
    }
    // Side by side under the bar, both centred in the room it leaves.
    const float roomTop = halfH - kBarHeight, roomMid = (roomTop - halfH) / 2;
    // The preview takes what its half holds: a desktop window has room for more than a phone's width.
    f.previewSide = std::min(window.width / 2 - 3 * kMargin, roomTop + halfH - 2 * kMargin);
    f.preview = {-window.width / 4, roomMid};
    f.controls = {window.width / 4, roomMid - kControlsMidY};
    return f;
}

} // namespace photo
