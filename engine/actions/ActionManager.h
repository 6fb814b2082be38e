// Runs every node's actions once per frame. Each running action retains its
// node, so a node removed by its own action lives until the step returns.
// There is one, made and installed as the scene's action runner when the
// first action is made; it lives until the process ends.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/ActionRunner.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace te {

class Action;
class Node;

class ActionManager final : public ActionRunner
{
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAllActions() override;
    Action* getActionByTag(int tag, const Node* target) const override;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;

    void beginFrame(uint64_t frame) override { frame_ = frame; }
    void update(float dt) override;

private:
    ActionManager() = default;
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
