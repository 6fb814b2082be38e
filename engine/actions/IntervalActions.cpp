// Actions with a duration: move · scale, rotate · fade · delay, blink ·
// sequence (hands time left over to the next part) · spawn · repeat.
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace te {

template <class T, class... A> static T* make(A&&... args)
{
    T* a = new T();
    a->init(std::forward<A>(args)...);
    a->autorelease();
    return a;
}

// ---- move

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return make<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (target_) target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

Action* MoveTo::clone() const
{
    return MoveTo::create(duration_, end_);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return make<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    // Adds this step's share to wherever the node is now, so moves stack.
    Vec2 current = target_->getPosition();
    Vec2 wanted = start_ + delta_ * t;
    target_->setPosition(current + (wanted - previous_));
    previous_ = wanted;
}

Action* MoveBy::clone() const
{
    return MoveBy::create(duration_, delta_);
}

// ---- scale, rotate

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return make<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    if (t >= 1.f)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Action* ScaleTo::clone() const
{
    return ScaleTo::create(duration_, endX_, endY_);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return make<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

Action* RotateTo::clone() const
{
    return RotateTo::create(duration_, end_);
}

// ---- fade

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return make<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    float v = t >= 1.f ? end_ : start_ + (end_ - start_) * t;
    target_->setOpacity(uint8_t(std::clamp(v, 0.f, 255.f)));
}

Action* FadeTo::clone() const
{
    return FadeTo::create(duration_, uint8_t(end_));
}

FadeIn* FadeIn::create(float duration)
{
    auto* a = new FadeIn();
    a->init(duration, 255);
    a->autorelease();
    return a;
}

Action* FadeIn::clone() const
{
    return FadeIn::create(duration_);
}

FadeOut* FadeOut::create(float duration)
{
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

Action* FadeOut::clone() const
{
    return FadeOut::create(duration_);
}

// ---- delay, blink

DelayTime* DelayTime::create(float duration)
{
    return make<DelayTime>(duration);
}

Action* DelayTime::clone() const
{
    return DelayTime::create(duration_);
}

Blink* Blink::create(float duration, int times)
{
    return make<Blink>(duration, times);
}

bool Blink::init(float duration, int times)
{
    times_ = std::max(1, times);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (!target_) return;
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` slices shows the node in its second half.
    float slice = 1.f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice * 0.5f);
}

void Blink::stop()
{
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Action* Blink::clone() const
{
    return Blink::create(duration_, times_);
}

// ---- sequence

Sequence* Sequence::create(std::initializer_list<Action*> actions)
{
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions)
{
    return make<Sequence>(actions);
}

static float durationOf(const Action* a)
{
    auto* interval = dynamic_cast<const ActionInterval*>(a);
    return interval ? interval->getDuration() : 0.f;
}

bool Sequence::init(const std::vector<Action*>& actions)
{
    float total = 0;
    for (Action* a : actions)
        if (a) {
            actions_.emplace_back(a);
            total += durationOf(a);
        }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::step(float dt)
{
    firstStep_ = false;
    elapsed_ += dt;
    // Time a finished part leaves over goes to the next part in the same step.
    double left = dt;
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        if (!started_) {
            a->startWithTarget(target_);
            started_ = true;
        }
        auto* interval = dynamic_cast<ActionInterval*>(a);
        double before = interval ? interval->getElapsed() : 0.0;
        float need = interval ? float(std::max(0.0, double(interval->getDuration()) - before)) : 0.f;
        float use = float(std::min<double>(left, need));
        a->step(use);
        // The part may have stopped us (a remove-self cleans its node's actions).
        if (!target_) return;
        if (!a->isDone()) return;
        a->stop();
        left -= use;
        ++current_;
        started_ = false;
        if (left <= 1e-7 && current_ < actions_.size() && durationOf(actions_[current_].get()) > 0.f) return;
    }
}

void Sequence::stop()
{
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

bool Sequence::isDone() const
{
    return !firstStep_ && current_ >= actions_.size();
}

Action* Sequence::clone() const
{
    std::vector<Action*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return Sequence::create(copies);
}

// ---- spawn

Spawn* Spawn::create(std::initializer_list<Action*> actions)
{
    return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions)
{
    return make<Spawn>(actions);
}

bool Spawn::init(const std::vector<Action*>& actions)
{
    float longest = 0;
    for (Action* a : actions)
        if (a) {
            actions_.emplace_back(a);
            longest = std::max(longest, durationOf(a));
        }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt)
{
    firstStep_ = false;
    elapsed_ += dt;
    for (auto& a : actions_) {
        if (!a->getTarget()) continue; // finished earlier
        a->step(dt);
        if (!target_) return;
        if (a->isDone()) a->stop();
    }
}

void Spawn::stop()
{
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

bool Spawn::isDone() const
{
    if (firstStep_) return false;
    for (auto& a : actions_)
        if (a->getTarget()) return false;
    return true;
}

Action* Spawn::clone() const
{
    std::vector<Action*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return Spawn::create(copies);
}

// ---- repeat

Repeat* Repeat::create(Action* action, unsigned times)
{
    return make<Repeat>(action, times);
}

bool Repeat::init(Action* action, unsigned times)
{
    inner_ = action;
    times_ = times;
    return initWithDuration(times == 0 ? 0.f : durationOf(action) * float(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

void Repeat::step(float dt)
{
    firstStep_ = false;
    elapsed_ += dt;
    if (!inner_) return;
    double left = dt;
    // An inner action of no duration would spin for ever within one step.
    const bool instant = durationOf(inner_.get()) <= 0.f;
    for (int guard = 0; guard < 1000; ++guard) {
        auto* interval = dynamic_cast<ActionInterval*>(inner_.get());
        double need =
            interval ? std::max(0.0, double(interval->getDuration()) - interval->getElapsed()) : 0.0;
        float use = float(std::min(left, need));
        inner_->step(use);
        if (!target_ || !inner_->isDone()) return;
        inner_->stop();
        left -= use;
        ++done_;
        if (times_ != 0 && done_ >= times_) return;
        inner_->startWithTarget(target_);
        if (instant || left <= 1e-7) return;
    }
}

void Repeat::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const
{
    return times_ != 0 && done_ >= times_;
}

Action* Repeat::clone() const
{
    return Repeat::create(inner_ ? inner_->clone() : nullptr, times_);
}

} // namespace te
