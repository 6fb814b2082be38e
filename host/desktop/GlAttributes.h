// The GL context the window's view asks for, set before the view exists.
#pragma once

// Red, green, blue and alpha 8 bits, depth 24, stencil 8. Brings the video
// subsystem up and keeps it up until ReleaseGlAttributes, so the window
// created later is made with them. False when there is no display.
bool RequestGlAttributes();
void ReleaseGlAttributes();
