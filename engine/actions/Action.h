// Actions: changes of a node over time, on the director's clock.
//
// Timing: an action started during frame N takes its first step in frame
// N + 1 with that frame's dt, so a D-second action at interval I ends in the
// frame round(D / I) steps later, exactly at its end value. Instant actions
// act in their first step.
#pragma once

#include "engine/core/Ref.h"

namespace te {

class Node;

class Action : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    // Installs the action manager: a node handed an action needs one.
    Action();

    // Called by the manager when the action starts on a node.
    virtual void startWithTarget(Node* target);
    // Called when the action is stopped or finishes.
    virtual void stop();
    // One frame: advances by dt.
    virtual void step(float dt) = 0;
    // Progress 0..1 → the node's state at that progress.
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    // A fresh action with the same settings, not started.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr; // not retained: the manager retains the node
    int tag_ = kInvalidTag;
};

// An action with a duration.
class ActionInterval : public Action
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getDuration() const { return duration_; }
    float getElapsed() const { return float(elapsed_); }

protected:
    bool initWithDuration(float seconds);
    float duration_ = 0;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// An action that happens at once, in its first step.
class ActionInstant : public Action
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

} // namespace te
