// Runs every node's actions once per frame. Each running action retains its
// node, so a node removed by its own action lives until the step returns.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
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

    // The director's frame number, set at the start of every frame. An action
    // added during frame N takes its first step in frame N + 1, whether it was
    // added by input, an update or another action.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // One frame of every running action.
    void update(float dt);

private:
    struct Entry
    {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused;
        bool removed;
        uint64_t frame;
    };
    void purge();
    // Stops the live entries that match (only the first when firstOnly), then
    // drops them unless an update is walking the lists.
    template <class Match> void stopWhere(Match match, bool firstOnly);
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
    uint64_t frame_ = 0;
};

} // namespace te
