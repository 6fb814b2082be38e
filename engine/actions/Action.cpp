#include "engine/actions/Action.h"

#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cmath>

namespace te {

Action::Action()
{
    ActionManager::instance();
}

void Action::startWithTarget(Node* target)
{
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float seconds)
{
    // A zero duration would divide by zero; such actions finish in their first step.
    duration_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void ActionInterval::step(float dt)
{
    firstStep_ = false;
    elapsed_ += dt;
    update(duration_ > 0.f ? float(std::min(1.0, elapsed_ / duration_)) : 1.f);
}

bool ActionInterval::isDone() const
{
    // A hair of tolerance: 9 steps of 1/60 must finish a 0.15-second action.
    return !firstStep_ && elapsed_ + 1e-6 >= duration_;
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    if (done_) return;
    done_ = true;
    update(1.f);
}

} // namespace te
