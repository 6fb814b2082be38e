// What the canvas's gestures do to the drawing, and the per-frame step.
#include "editor/CMake_PNG.h"

bool CMake_PNG::StrokeAt(CanvasPoint window)
{
    const te::Vec2 p(window.x, window.y);
    return tools_.Erase() ? abrase(p) : drawBox(p);
}

void CMake_PNG::TapAt(CanvasPoint window)
{
    const te::Vec2 p(window.x, window.y);
    if (tools_.Erase())
        abrase(p);
    else if (tools_.Fill())
        dye(p);
    else
        drawBox(p);
    doc_->Commit();
    refreshBtnState();
}

void CMake_PNG::StrokeEnded()
{
    doc_->Commit();
    refreshBtnState();
}

void CMake_PNG::update(float dt)
{
    pane_->UpdateGrid();
    patterns_->Follow();
    gestures_->Update(dt);
}
