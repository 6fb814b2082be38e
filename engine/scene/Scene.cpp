#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace te {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace te
