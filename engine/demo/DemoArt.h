// Small images the demo draws itself, so it needs no asset files.
#pragma once

#include "engine/render/Texture.h"

namespace demo {

// An 8 × 8 pixel heart, to be drawn large with nearest filtering.
te::Texture* heartTexture();
// A 32 × 32 rounded button face with a darker 8-pixel rim (for nine-slice).
te::Texture* buttonTexture();
// A soft round spark for particles.
te::Texture* sparkTexture();

} // namespace demo
