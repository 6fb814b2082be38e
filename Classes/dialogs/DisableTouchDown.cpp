#include "dialogs/DisableTouchDown.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

te::TouchListenerOneByOne* DisableTouchDown(te::Node* node)
{
    if (!node) return nullptr;
    auto* listener = te::TouchListenerOneByOne::create();
    listener->setSwallowTouches(true);
    // No hit test: a modal node owns the whole window, not its own box.
    listener->onTouchBegan = [](te::Touch*, te::Event*) { return true; };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}
