/*
 * Finds nodes of a layout by name and acts on them. findNode chooses between stepping along a path
 * and a depth-first search, and the other functions cast its result to the type they need. A
 * missing node and one of the wrong type therefore give the same answer, null or false.
 */
#include "engine/ui/LayoutLookup.h"

#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace te::ui {

namespace {

Node* depthFirst(Node* node, const std::string& name)
{
    // The qualified call reads the node's own child list. For a scroll view the list of its inner
    // container is taken instead.
    const std::vector<Node*>* kids = &node->Node::getChildren();
    if (auto* sv = dynamic_cast<ScrollView*>(node)) kids = &sv->getContainerChildren();
    // Direct children are compared before any subtree is entered. If the first child contains an
    // "ok" and the second child is named "ok", the second child is found. The starting node itself
    // is not compared.
    for (Node* c : *kids)
        if (c->getName() == name) return c;
    for (Node* c : *kids)
        if (Node* found = depthFirst(c, name)) return found;
    return nullptr;
}

} // namespace

Node* findNode(Node* root, const std::string& nameOrPath)
{
    if (!root || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) return findNodeByPath(root, nameOrPath);
    return depthFirst(root, nameOrPath);
}

Button* findButton(Node* root, const std::string& nameOrPath)
{
    return dynamic_cast<Button*>(findNode(root, nameOrPath));
}

Text* findText(Node* root, const std::string& nameOrPath)
{
    return dynamic_cast<Text*>(findNode(root, nameOrPath));
}

bool bindClick(Node* root, const std::string& nameOrPath, std::function<void(Ref*)> onClick)
{
    auto* w = dynamic_cast<Widget*>(findNode(root, nameOrPath));
    if (!w) {
        logLine("layout: no widget \"%s\" to bind", nameOrPath.c_str());
        return false;
    }
    w->setTouchEnabled(true);
    w->addClickEventListener(std::move(onClick));
    return true;
}

bool setNodeText(Node* root, const std::string& nameOrPath, const std::string& text)
{
    Node* n = findNode(root, nameOrPath);
    // dynamic_cast passes null through, so a missing node falls past the three casts to the log
    // line.
    if (auto* t = dynamic_cast<Text*>(n)) {
        t->setString(text);
        return true;
    }
    if (auto* l = dynamic_cast<Label*>(n)) {
        l->setString(text);
        return true;
    }
    if (auto* b = dynamic_cast<Button*>(n)) {
        b->setTitleText(text);
        return true;
    }
    logLine("layout: no text \"%s\" to set", nameOrPath.c_str());
    return false;
}

} // namespace te::ui
