// Layout files: our JSON description of a node tree with its timelines,
// installed under the ".csb" names the game asks for ("res/draw_tool.csb")
// and read through FileUtils, so they live in the resource pack or on disk.
// docs/layout-format.md describes the format.
//
// A file that cannot be read or does not validate loads nothing: the caller
// gets null (or an empty timeline) and the log one line naming the file and
// the reason. A missing image only leaves its node empty.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Timeline.h"

#include <functional>
#include <string>
#include <vector>

namespace te::ui {

class Button;
class Text;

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

// Lookup by name: a path with '/' steps through children
// ("phone/mask/image"); a plain name is searched depth-first, so a button
// deep in a dialog is found by its name alone.
Node* findNode(Node* root, const std::string& nameOrPath);
Button* findButton(Node* root, const std::string& nameOrPath);
Text* findText(Node* root, const std::string& nameOrPath);
// Binds a click to a named button (or any touch-enabled widget); false and a
// log line when it is not there.
bool bindClick(Node* root, const std::string& nameOrPath, std::function<void(Ref*)> onClick);
// Sets the text of a named text widget, label or button title; false when missing.
bool setNodeText(Node* root, const std::string& nameOrPath, const std::string& text);

} // namespace te::ui
