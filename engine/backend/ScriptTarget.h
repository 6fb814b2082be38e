// Where a script's @NAME lands: the node a path of names picks in the scene,
// and the window point of the centre of its on-screen box.
//
// Path "a/b/c": `a` is looked for at any depth below the scene, `b` at any
// depth below that `a`, and so on. At each step the shallowest match wins,
// siblings in child order, so a direct child beats a deeper namesake; a match
// under which the rest of the path is not found gives way to the next one.
// Hidden nodes and everything under them are left out: a script taps what a
// player can see.
#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace te {

class Node;

// The node `path` ("menu/album") names below `root`, or null. With
// `includeHidden`, hidden nodes are searched too (for error messages).
Node* findNodeByNames(Node* root, const std::string& path, bool includeHidden = false);

// The node's box in window points (top-left origin, y down): its own content
// box; for a node of no size (a plain container) the union of the boxes of its
// visible descendants; with none of those, the point where it stands.
Rect windowBoxOf(const Node& node);

// Resolves `path` in the scene the director's next frame runs (the running
// one, or the one about to replace it) to the window point a tap
// should hit. False with the reason in `error` when there is no such node, it
// is hidden, or the centre of its box is outside the window.
bool resolveScriptTarget(const std::string& path, Vec2& window, std::string& error);

} // namespace te
