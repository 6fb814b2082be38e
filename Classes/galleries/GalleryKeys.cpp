#include "galleries/GalleryKeys.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace gallerykeys {

namespace {

// The tap Enter makes: a finger of its own, clear of the backends' ids.
constexpr int64_t kEnterFinger = -1000;

void Scroll(te::ui::ScrollView* view, float fraction, bool vertical)
{
    if (!view) return;
    const te::Size size = view->getContentSize();
    // Inner-container points: y grows as the page moves up, showing what lies further down.
    const te::Vec2 by = vertical ? te::Vec2(0, size.height * fraction) : te::Vec2(-size.width * fraction, 0);
    view->scrollBy(by, kScrollSeconds);
}

} // namespace

bool PointerWorld(te::Vec2& world)
{
    te::Director& d = te::Director::instance();
    te::Vec2 window;
    if (!te::EventDispatcher::instance().pointerWindow(window)) return false;
    world = d.windowToWorld(window);
    return true;
}

bool Handle(te::KeyCode code, te::ui::ScrollView* page, te::ui::ScrollView* sideways)
{
    switch (code) {
    case te::KeyCode::Up:
        Scroll(page, -kArrowStep, true);
        return true;
    case te::KeyCode::Down:
        Scroll(page, kArrowStep, true);
        return true;
    case te::KeyCode::PageUp:
        Scroll(page, -kPageStep, true);
        return true;
    case te::KeyCode::PageDown:
        Scroll(page, kPageStep, true);
        return true;
    case te::KeyCode::Left:
        Scroll(sideways, -kArrowStep, false);
        return true;
    case te::KeyCode::Right:
        Scroll(sideways, kArrowStep, false);
        return true;
    case te::KeyCode::Enter: {
        te::EventDispatcher& d = te::EventDispatcher::instance();
        te::Vec2 window;
        if (!d.pointerWindow(window)) return true;
        d.input().touchDown(kEnterFinger, window);
        d.input().touchUp(kEnterFinger, window);
        return true;
    }
    default:
        return false;
    }
}

} // namespace gallerykeys
