// Creation with the floor and the back-key listener · closing · the backdrop's fit to the window.
#include "dialogs/DialogBase.h"

#include "dialogs/DisableTouchDown.h"
#include "engine/actions/InstantActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Below and above every child a dialog may add.
constexpr int kFloorZ = std::numeric_limits<int>::min();
constexpr int kShieldZ = std::numeric_limits<int>::max();
} // namespace

DialogBase* DialogBase::create(const DialogDef& def)
{
    return te::createAutoreleased<DialogBase>(def);
}

bool DialogBase::init(const DialogDef& def)
{
    if (!te::Node::init()) return false;
    backKey_ = def.backKey;

    // The floor is a node of its own, always visible, so that a dialog fading
    // or hiding its backdrop stays modal; under every child, so that the
    // dialog's own listeners and widgets hear their touches first.
    floor_ = te::Node::create();
    if (!floor_ || !DisableTouchDown(floor_)) return false;
    addChild(floor_, kFloorZ);
    // Modal for keys too: what the dialog's own listeners left goes no further
    // (the back key excepted, which follows the dialog's BackKey rule). Releases
    // pass, so a key held when the dialog opened is let go below it.
    auto* swallow = te::KeyListener::create();
    swallow->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (code != te::KeyCode::Back && !closing_) event->stopPropagation();
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(swallow, floor_);
    if (def.backdrop != DialogDef::Backdrop::None) {
        te::Color4B colour = def.backdrop == DialogDef::Backdrop::Dark ? te::Color4B(0, 0, 0, def.alpha)
                                                                       : te::Color4B(255, 255, 255, 255);
        backdrop_ = te::ColorLayer::create(colour);
        if (!backdrop_) return false;
        floor_->addChild(backdrop_);
        fitBackdrop();
    }

    auto* keys = te::KeyListener::create();
    keys->onKeyPressed = [this](te::KeyCode code, te::Event* event) {
        if (code == te::KeyCode::Back) onBackKey(event);
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void DialogBase::onBackKey(te::Event* event)
{
    // The topmost dialog hears the key first; a closing one leaves it to the one underneath.
    if (closing_ || backKey_ == DialogDef::BackKey::Pass) return;
    event->stopPropagation();
    if (backKey_ == DialogDef::BackKey::Close) Close();
}

void DialogBase::Close()
{
    if (closing_) return;
    closing_ = true;
    raiseShield();
    if (closeThroughRegistry_) {
        // Moved out first: the registry clears it while the call runs.
        std::function<void()> close = std::move(closeThroughRegistry_);
        closeThroughRegistry_ = nullptr;
        close();
        return;
    }
    Leave();
}

void DialogBase::MarkClosing()
{
    closing_ = true;
    closeThroughRegistry_ = nullptr;
    raiseShield();
}

void DialogBase::Leave()
{
    runAction(te::RemoveSelf::create());
}

void DialogBase::raiseShield()
{
    if (shield_) return;
    shield_ = te::Node::create();
    if (!shield_) return;
    DisableTouchDown(shield_);
    addChild(shield_, kShieldZ);
}

void DialogBase::BindClick(te::ui::Widget* widget, std::function<void()> action)
{
    if (!widget) return;
    widget->addClickEventListener([this, action = std::move(action)](te::Ref*) {
        if (closing_) return;
        // A handler may drop the last other reference to the dialog.
        te::RefPtr<DialogBase> keep(this);
        if (action) action();
    });
}

void DialogBase::BindClose(te::ui::Widget* widget, std::function<void()> action)
{
    BindClick(widget, [this, action = std::move(action)] {
        // Closing comes first, so an action that opens or closes dialogs meets this one as closing.
        Close();
        if (action) action();
    });
}

void DialogBase::onEnter()
{
    te::Node::onEnter();
    fitBackdrop();
}

void DialogBase::onTransformChanged()
{
    te::Node::onTransformChanged();
    fitBackdrop();
}

void DialogBase::visit(te::Renderer& renderer, const te::AffineTransform& parentToView, bool parentDirty)
{
    // A parent may have moved since the dialog entered.
    fitBackdrop();
    te::Node::visit(renderer, parentToView, parentDirty);
}

void DialogBase::fitBackdrop()
{
    if (!backdrop_) return;
    // The window's corners in world points, whatever the window's shape and
    // the fit policy (cropped or letter-boxed), then in the dialog's space.
    const te::Director& director = te::Director::instance();
    const te::Size frame = director.getFrameSize();
    te::Vec2 a = convertToNodeSpace(director.windowToWorld(te::Vec2(0, frame.height)));
    te::Vec2 b = convertToNodeSpace(director.windowToWorld(te::Vec2(frame.width, 0)));
    te::Vec2 low(std::min(a.x, b.x), std::min(a.y, b.y));
    te::Size size(std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (!(backdrop_->getPosition() == low)) backdrop_->setPosition(low);
    const te::Size& now = backdrop_->getContentSize();
    if (now.width != size.width || now.height != size.height) backdrop_->setContentSize(size);
}
