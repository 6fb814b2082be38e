#include "GlAttributes.h"

#include <SDL.h>
#include <cstdio>

namespace {
bool held = false;
}

bool RequestGlAttributes()
{
    if (!held) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        held = true;
    }
    const struct
    {
        SDL_GLattr attr;
        int value;
    } wanted[] = {{SDL_GL_RED_SIZE, 8},   {SDL_GL_GREEN_SIZE, 8},  {SDL_GL_BLUE_SIZE, 8},
                  {SDL_GL_ALPHA_SIZE, 8}, {SDL_GL_DEPTH_SIZE, 24}, {SDL_GL_STENCIL_SIZE, 8}};
    for (const auto& w : wanted)
        if (SDL_GL_SetAttribute(w.attr, w.value) != 0)
            std::fprintf(stderr, "tintabel: GL attribute %d not taken: %s\n", int(w.attr), SDL_GetError());
    return true;
}

void ReleaseGlAttributes()
{
    if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    held = false;
}
