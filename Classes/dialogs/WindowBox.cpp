#include "dialogs/WindowBox.h"

#include "engine/scene/Director.h"

WindowBox VisibleWindow()
{
    const te::Director& d = te::Director::instance();
    return {d.getVisibleOrigin(), d.getVisibleSize()};
}
