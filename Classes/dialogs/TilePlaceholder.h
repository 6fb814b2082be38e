// The grey square a picture tile shows in its window until its picture is in,
// in every gallery alike: one shared texture and no file read, so a tile can
// show the moment its cell is wanted.
#pragma once

#include "engine/core/Geometry.h"

namespace te {
class Node;
}

namespace tileplaceholder {

// Puts the square ("placeholder", side points wide, centred at `at`) under
// everything else on the tile; a tile already wearing one keeps it.
void Add(te::Node* tile, const te::Vec2& at, float side);
// Takes it away (the picture is in, or there will be none).
void Remove(te::Node* tile);

} // namespace tileplaceholder
