#include "photo/MakeTabFrame.h"

#include <algorithm>

namespace photo {

namespace {
// The cards' art, the room between and around them.
constexpr float kCardWidth = 660, kCardHeight = 300;
constexpr float kGap = 40, kEdge = 30;
} // namespace

MakeTabFrame PlaceMakeTab(float windowWidth)
{
    MakeTabFrame f;
    const float mid = windowWidth / 2;
    const float row = kCardHeight + kGap;
    const bool sideBySide = windowWidth >= 2 * kCardWidth + kGap + 2 * kEdge;
    const float span = sideBySide ? 2 * kCardWidth + kGap : kCardWidth;
    if (sideBySide) {
        f.headerHeight = kGap + row;
        const float y = f.headerHeight - kGap - kCardHeight / 2;
        const float dx = (kCardWidth + kGap) / 2;
        f.editorEntry = {mid - dx, y};
        f.cameraEntry = {mid + dx, y};
    } else {
        f.headerHeight = kGap + 2 * row;
        f.editorEntry = {mid, f.headerHeight - kGap - kCardHeight / 2};
        f.cameraEntry = {mid, f.editorEntry.y - row};
    }
    f.gridMargin = std::max(0.0f, (windowWidth - span) / 2);
    return f;
}

} // namespace photo
