#include "engine/input/EventListener.h"

#include <algorithm>

namespace te {

TouchListenerOneByOne* TouchListenerOneByOne::create()
{
    auto* l = new TouchListenerOneByOne();
    l->autorelease();
    return l;
}

bool TouchListenerOneByOne::claims(const Touch* touch) const
{
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

TouchListenerAllAtOnce* TouchListenerAllAtOnce::create()
{
    auto* l = new TouchListenerAllAtOnce();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create()
{
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

} // namespace te
