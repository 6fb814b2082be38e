// The window a player gets when no size is asked for.
#pragma once

struct WindowSize
{
    int width;
    int height;
};

// The largest 9:16 size within 90% of the display, at most 720 × 1280.
WindowSize DefaultWindowSize(int displayWidth, int displayHeight);
// The same for the primary display; 720 × 1280 when it cannot be measured.
WindowSize DefaultWindowSizeForDisplay();
