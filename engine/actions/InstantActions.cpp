#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace te {

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* a = new CallFunc();
    a->init(std::move(fn));
    a->autorelease();
    return a;
}

bool CallFunc::init(std::function<void()> fn)
{
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float)
{
    if (fn_) fn_();
}

Action* CallFunc::clone() const
{
    return CallFunc::create(fn_);
}

RemoveSelf* RemoveSelf::create()
{
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::update(float)
{
    if (target_) target_->removeFromParentAndCleanup(true);
}

Action* RemoveSelf::clone() const
{
    return RemoveSelf::create();
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

Action* Show::clone() const
{
    return Show::create();
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

Action* Hide::clone() const
{
    return Hide::create();
}

} // namespace te
