// Layout files: a node tree with its timelines in our own JSON format,
// installed under the ".csb" names the game asks for ("res/draw_tool.csb")
// and read through FileUtils, so they live in the resource pack or on disk.
// docs/layout-format.md describes the format.
//
// A file that cannot be read or does not validate loads nothing: the caller
// gets null (or an empty timeline) and the log one line naming the file and
// the reason. A missing image only leaves its node empty.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/LayoutLookup.h"
#include "engine/ui/Timeline.h"

#include <functional>
#include <string>
#include <vector>

namespace te::ui {

struct LayoutDocument
{
    Size designSize;
    RefPtr<Node> root;
    std::vector<RefPtr<Timeline>> timelines; // bound to root
};

// Limits that keep a hostile file from exhausting memory or time.
constexpr int kMaxLayoutDepth = 64;
constexpr int kMaxLayoutNodes = 20000;
constexpr int kMaxTimelineKeys = 200000;

// Builds the document from JSON text. False with a reason on any fault.
bool parseLayout(const std::string& json, LayoutDocument& out, std::string& error);
// Reads through FileUtils and parses; false (and one log line) on failure.
bool loadLayoutDocument(const std::string& file, LayoutDocument& out);

// The root node of the file (autoreleased), or null.
Node* loadLayout(const std::string& file);
// The named timeline (the first one when name is empty), bound to no node:
// run it on the root loadLayout gave. A file without it gives an empty
// timeline that does nothing, so callers need no special case.
Timeline* loadLayoutTimeline(const std::string& file, const std::string& name = "");

} // namespace te::ui
