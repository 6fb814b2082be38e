// Builds the node tree of a layout file: the common node fields, then each
// type's own (Sprite, Button, Text, ScrollView, ...).
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/LayoutJson.h"

namespace te::ui::layoutjson {

// The tree under `root`, its nodes autoreleased. `nodeCount` counts every
// node made, so a caller can bound a file. Throws Fault.
Node* readNodeTree(const Json& root, int& nodeCount);

} // namespace te::ui::layoutjson
