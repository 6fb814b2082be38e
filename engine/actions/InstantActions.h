// Actions that happen at once: call a function, remove the node, show, hide.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace te {

class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;
    Action* clone() const override;

private:
    std::function<void()> fn_;
};

// The node leaves its parent (with cleanup) when this action steps.
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    Action* clone() const override;
};

class Show : public ActionInstant
{
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Action* clone() const override;
};

class Hide : public ActionInstant
{
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Action* clone() const override;
};

} // namespace te
