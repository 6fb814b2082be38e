#include "WindowSize.h"

#include <SDL.h>
#include <algorithm>

WindowSize DefaultWindowSize(int displayWidth, int displayHeight)
{
    if (displayWidth <= 0 || displayHeight <= 0) return {720, 1280};
    // Whole multiples of 9 × 16 keep the shape exact.
    const int unitsByHeight = static_cast<int>(displayHeight * 0.9) / 16;
    const int unitsByWidth = static_cast<int>(displayWidth * 0.9) / 9;
    const int units = std::max(1, std::min({unitsByHeight, unitsByWidth, 80}));
    return {units * 9, units * 16};
}

WindowSize DefaultWindowSizeForDisplay()
{
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {720, 1280};
    SDL_Rect usable{};
    WindowSize size{720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = DefaultWindowSize(usable.w, usable.h);
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}
