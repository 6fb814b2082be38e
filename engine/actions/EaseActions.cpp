#include "engine/actions/EaseActions.h"

#include <algorithm>
#include <cmath>

namespace te {

float easeInCurve(float t, float rate)
{
    return std::pow(std::clamp(t, 0.f, 1.f), rate);
}

float easeOutCurve(float t, float rate)
{
    return 1.f - std::pow(1.f - std::clamp(t, 0.f, 1.f), rate);
}

bool EaseRate::init(ActionInterval* inner, float rate)
{
    inner_ = inner;
    rate_ = std::isfinite(rate) && rate > 0.f ? rate : 1.f;
    return initWithDuration(inner ? inner->getDuration() : 0.f);
}

void EaseRate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseRate::stop()
{
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void EaseRate::update(float t)
{
    // The end is exact whatever the curve's rounding.
    if (inner_) inner_->update(t >= 1.f ? 1.f : ease(t));
}

template <class T> static T* makeEase(ActionInterval* inner, float rate)
{
    T* a = new T();
    a->init(inner, rate);
    a->autorelease();
    return a;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate)
{
    return makeEase<EaseIn>(inner, rate);
}

float EaseIn::ease(float t) const
{
    return easeInCurve(t, rate_);
}

Action* EaseIn::clone() const
{
    return EaseIn::create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate)
{
    return makeEase<EaseOut>(inner, rate);
}

float EaseOut::ease(float t) const
{
    return easeOutCurve(t, rate_);
}

Action* EaseOut::clone() const
{
    return EaseOut::create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate)
{
    return makeEase<EaseInOut>(inner, rate);
}

float EaseInOut::ease(float t) const
{
    if (t < 0.5f) return 0.5f * easeInCurve(t * 2.f, rate_);
    return 0.5f + 0.5f * easeOutCurve(t * 2.f - 1.f, rate_);
}

Action* EaseInOut::clone() const
{
    return EaseInOut::create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

} // namespace te
