// Easing wrappers: the inner action sees eased progress. They wrap actions
// that map progress to state (move, scale, rotate, fade, delay, blink).
//   EaseIn:    t^rate
//   EaseOut:   1 − (1 − t)^rate
//   EaseInOut: EaseIn on the first half, EaseOut on the second, joined at 0.5
#pragma once

#include "engine/actions/Action.h"

namespace te {

class EaseRate : public ActionInterval
{
public:
    bool init(ActionInterval* inner, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    float getRate() const { return rate_; }
    ActionInterval* getInner() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
    float rate_ = 1;
};

class EaseIn : public EaseRate
{
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseOut : public EaseRate
{
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseInOut : public EaseRate
{
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    Action* clone() const override;

protected:
    float ease(float t) const override;
};

// The easing curves alone.
float easeInCurve(float t, float rate);
float easeOutCurve(float t, float rate);

} // namespace te
