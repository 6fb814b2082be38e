// One textured quad as the renderer takes it: four vertices, bottom-left,
// bottom-right, top-right, top-left as the picture stands, each with the
// quad's one colour and its own texture coordinate.
#pragma once

#include "engine/core/Math.h"

#include <SDL.h>

#include <vector>

namespace te {

// The texture coordinates that lay the whole texture over a quad.
inline constexpr SDL_FPoint kWholeTexture[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// A quad for Renderer::drawQuad; corners already in pixels.
inline void fillQuad(SDL_Vertex out[4], const Vec2 corners[4], SDL_Color color,
                     const SDL_FPoint uv[4] = kWholeTexture)
{
    for (int i = 0; i < 4; ++i) out[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, uv[i]};
}

// The same quad added to a run for Renderer::drawQuadRun.
inline void appendQuad(std::vector<SDL_Vertex>& run, const Vec2 corners[4], SDL_Color color,
                       const SDL_FPoint uv[4] = kWholeTexture)
{
    for (int i = 0; i < 4; ++i)
        run.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, uv[i]});
}

} // namespace te
