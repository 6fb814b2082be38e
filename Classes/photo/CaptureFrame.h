// Where the camera dialog's and the confirmation's parts stand in a window.
// Their layout is drawn for a 720 × 1280 phone around the window's centre:
// on a taller phone the top bar and the preview rise to the top while the
// controls keep the middle of the room below; on a wide window the preview
// stands in the left half and the controls beside it in the right half.
#pragma once

#include "engine/core/Geometry.h"

namespace photo {

struct CaptureFrame
{
    // All from the window's centre, in design points.
    te::Vec2 preview;  // the preview square's centre
    float previewSide; // and its side
    te::Vec2 controls; // how far the slider, its texts and the buttons move
    float top;         // how far the top bar and the close button move up
    float closeX;      // the close button's x, at the window's left edge
    float barWidth;    // the top bar spans the window
};

CaptureFrame PlaceCapture(te::Size window);

} // namespace photo
