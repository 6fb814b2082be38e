// The colour of a home strip's title and its "More >", by the type's title text id.
#pragma once

#include "engine/core/Color.h"

#include <optional>

namespace striptitle {

// The page's brown ink: what a type the game does not know yet (a newer type
// table from the content server) shows its title in.
inline constexpr te::Color4B kFallback{88, 42, 6, 255};

// The type's own colour; none for a title text id the game has no colour for.
std::optional<te::Color4B> OwnColour(int titleTextId);

// The type's own colour, or kFallback.
te::Color4B Colour(int titleTextId);

} // namespace striptitle
