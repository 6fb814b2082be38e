#include "WindowState.h"

#include <SDL.h>

bool GameWindowIsAway()
{
    // The game has one window; SDL numbers windows from 1.
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            const Uint32 flags = SDL_GetWindowFlags(window);
            return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 ||
                   (flags & SDL_WINDOW_SHOWN) == 0;
        }
    }
    return false;
}
