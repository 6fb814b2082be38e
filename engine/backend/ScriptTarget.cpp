#include "engine/backend/ScriptTarget.h"

#include "engine/core/AffineTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

namespace te {

namespace {

std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

// Every node named `name` below `from`, shallowest first, siblings in order.
std::vector<Node*> namedBelow(Node* from, const std::string& name, bool includeHidden)
{
    std::vector<Node*> found;
    std::deque<Node*> queue;
    auto enqueueChildren = [&](Node* n) {
        for (Node* c : n->Node::getChildren())
            if (includeHidden || c->isVisible()) queue.push_back(c);
    };
    enqueueChildren(from);
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (n->getName() == name) found.push_back(n);
        enqueueChildren(n);
    }
    return found;
}

Node* walk(Node* from, const std::vector<std::string>& names, size_t i, bool includeHidden)
{
    if (i == names.size()) return from;
    for (Node* match : namedBelow(from, names[i], includeHidden))
        if (Node* end = walk(match, names, i + 1, includeHidden)) return end;
    return nullptr;
}

bool hasArea(const Size& s)
{
    return s.width > 0 && s.height > 0;
}

Rect worldBox(const Node& n)
{
    const Size& s = n.getContentSize();
    return n.getNodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

// The union of the world boxes of the visible descendants that have a size.
bool descendantsBox(const Node& n, Rect& box, bool& any)
{
    for (Node* c : n.Node::getChildren()) {
        if (!c->isVisible()) continue;
        if (hasArea(c->getContentSize())) {
            Rect b = worldBox(*c);
            box = any ? box.unionWithRect(b) : b;
            any = true;
        }
        descendantsBox(*c, box, any);
    }
    return any;
}

} // namespace

Node* findNodeByNames(Node* root, const std::string& path, bool includeHidden)
{
    if (!root || path.empty()) return nullptr;
    return walk(root, splitPath(path), 0, includeHidden);
}

Rect windowBoxOf(const Node& node)
{
    Rect world;
    bool any = false;
    if (hasArea(node.getContentSize()))
        world = worldBox(node);
    else if (!descendantsBox(node, world, any))
        world = Rect(node.getNodeToWorldTransform().apply(node.getAnchorPointInPoints()), Size());
    const Director& d = Director::instance();
    // World y runs up, window y down: the world box's top-left is the window box's origin.
    Vec2 a = d.worldToWindow(Vec2(world.getMinX(), world.getMaxY()));
    Vec2 b = d.worldToWindow(Vec2(world.getMaxX(), world.getMinY()));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool resolveScriptTarget(const std::string& path, Vec2& window, std::string& error)
{
    // The tap is delivered in the coming frame, to the scene that frame runs.
    Node* scene = Director::instance().getNextFrameScene();
    Node* node = findNodeByNames(scene, path);
    if (!node) {
        error = findNodeByNames(scene, path, true) ? "is hidden" : "no such node in the scene";
        return false;
    }
    Rect box = windowBoxOf(*node);
    Vec2 centre(box.getMidX(), box.getMidY());
    Size frame = Director::instance().getFrameSize();
    if (!Rect(0, 0, frame.width, frame.height).containsPoint(centre)) {
        char where[96];
        std::snprintf(where, sizeof where, "is off screen (its centre is at %.0f %.0f)", double(centre.x),
                      double(centre.y));
        error = where;
        return false;
    }
    window = centre;
    return true;
}

} // namespace te
