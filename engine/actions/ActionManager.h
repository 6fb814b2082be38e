// Runs every node's actions once per frame. Each running action retains its
// node, so a node removed by its own action lives until the step returns.
#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace te {

class Action;
class Node;

class ActionManager
{
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t size() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame. Actions added during it take their first step next frame.
    void update(float dt);

private:
    struct Entry
    {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused;
        bool removed;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
};

} // namespace te
