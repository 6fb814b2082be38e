// Actions with a duration: move, scale, fade, delay, sequence, spawn, blink.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Math.h"

#include <initializer_list>
#include <vector>

namespace te {

class MoveTo : public ActionInterval
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Vec2 start_, end_;
};

// Moves by a delta; several moves on one node add up.
class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Vec2 delta_, previous_, start_;
};

class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class RotateTo : public ActionInterval
{
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float start_ = 0, end_ = 0;
};

class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    float start_ = 0, end_ = 0;
};

// To opacity 255.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    Action* clone() const override;
};

// To opacity 0.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    Action* clone() const override;
};

class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    Action* clone() const override;
};

// `times` blinks over the duration; the node's visibility comes back as it
// was when the blink ends or is stopped.
class Blink : public ActionInterval
{
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

// One action after the other; time left over by one goes to the next in the
// same frame, so a sequence ends exactly when its parts add up.
class Sequence : public ActionInterval
{
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    bool init(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Action* clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
    bool started_ = false;
};

// Actions side by side; done when the longest is.
class Spawn : public ActionInterval
{
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    bool init(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Action* clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
};

// The inner action again and again (`times` = 0 means forever).
class Repeat : public ActionInterval
{
public:
    static Repeat* create(Action* action, unsigned times);
    static Repeat* forever(Action* action) { return create(action, 0); }
    bool init(Action* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Action* clone() const override;

private:
    RefPtr<Action> inner_;
    unsigned times_ = 0, done_ = 0;
};

} // namespace te
