// The part of the design space the window shows, where dialogs place their content.
#pragma once

#include "engine/core/Geometry.h"

struct WindowBox
{
    te::Vec2 origin; // bottom-left, design points
    te::Size size;
    te::Vec2 centre() const { return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f}; }
};

WindowBox VisibleWindow();
