// What the scene graph asks of whoever runs actions. A node hands its actions
// over and stops, pauses and resumes them; the director steps them once a
// frame. The scene never looks inside an action: the actions room implements
// this (ActionManager) and installs it before its first action is made, so a
// program that makes no action has nothing to run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace te {

class Action;
class Node;

class ActionRunner
{
public:
    // The runner in use, or null while no action was ever made.
    static ActionRunner* installed();

    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeAllActions() = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

    // The director's frame number, set at the start of every frame. An action
    // added during frame N takes its first step in frame N + 1, whether it was
    // added by input, an update or another action.
    virtual void beginFrame(uint64_t frame) = 0;
    // One frame of every running action.
    virtual void update(float dt) = 0;

protected:
    static void install(ActionRunner* runner);
    ~ActionRunner() = default;
};

} // namespace te
