// Node: geometry and its cached transforms · the child list (sorted lazily
// by z, then order of addition) · cascading opacity and colour · entering
// and leaving the running scene, scheduling · actions · drawing (visit).
#include "engine/scene/Node.h"

#include "engine/platform/Log.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputDelivery.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace te {

// Order of addition across the whole tree, and of drawing within a frame.
static uint64_t s_arrival = 0;
static uint64_t s_drawCounter = 0;

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& d = Director::instance();
    d.getScheduler()->unscheduleAllFor(this);
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeAllActionsFromTarget(this);
    if (InputDelivery* input = InputDelivery::installed()) input->removeEventListenersForNode(this);
}

// ---- geometry

void Node::markTransformDirty()
{
    localDirty_ = true;
    transformDirty_ = true;
    onTransformChanged();
}

void Node::setPosition(const Vec2& position)
{
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor_ == anchor) return;
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size)
{
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy)
{
    if (scaleX_ == sx && scaleY_ == sy) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx)
{
    setScale(sx, scaleY_);
}

void Node::setScaleY(float sy)
{
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees)
{
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (localDirty_) {
        // Position of the anchor, then scale and clockwise rotation about it.
        float c = 1.f, s = 0.f;
        if (rotation_ != 0.f) {
            float r = rotation_ * float(M_PI) / 180.f;
            c = std::cos(r);
            s = std::sin(r);
        }
        AffineTransform t;
        t.a = c * scaleX_;
        t.b = -s * scaleX_;
        t.c = s * scaleY_;
        t.d = c * scaleY_;
        Vec2 ap = getAnchorPointInPoints();
        t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
        t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
        local_ = t;
        localDirty_ = false;
    }
    return local_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const
{
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const
{
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const
{
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const
{
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// ---- tree

void Node::addChild(Node* child)
{
    if (child) addChild(child, child->localZ_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z)
{
    if (child == this || child->parent_) {
        logLine("node not added: it already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++s_arrival;
    children_.push_back(child);
    childrenUnsorted_ = true;
    child->transformDirty_ = true;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    onChildrenChanged();
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup)
{
    Node* child = children_[index];
    // onExit may change the child list, so find the child again afterwards.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    onChildDetached(child);
    onChildrenChanged();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortAllChildren()
{
    if (!childrenUnsorted_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenUnsorted_ = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    const_cast<Node*>(this)->sortAllChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z)
{
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) {
        parent_->childrenUnsorted_ = true;
        parent_->onChildrenChanged();
    }
}

// ---- visibility and colour

void Node::setVisible(bool visible)
{
    if (visible_ == visible) return;
    visible_ = visible;
    // Hidden nodes are not visited, so their cached transforms may be stale.
    if (visible_) transformDirty_ = true;
}

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    computeDisplayedOpacity(parentOpacity, cascadeOpacity_);
}

void Node::computeDisplayedOpacity(uint8_t parentOpacity, bool propagate)
{
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255);
    if (propagate)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    for (Node* c : children_) c->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color)
{
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parent)
{
    computeDisplayedColor(parent, cascadeColor_);
}

void Node::computeDisplayedColor(const Color3B& parent, bool propagate)
{
    displayedColor_ =
        Color3B(uint8_t(unsigned(color_.r) * parent.r / 255), uint8_t(unsigned(color_.g) * parent.g / 255),
                uint8_t(unsigned(color_.b) * parent.b / 255));
    if (propagate)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    for (Node* c : children_) c->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// ---- life cycle and scheduling

void Node::onEnter()
{
    running_ = true;
    Director& d = Director::instance();
    d.getScheduler()->resumeTarget(this);
    if (ActionRunner* actions = ActionRunner::installed()) actions->resumeTarget(this);
    // A copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit()
{
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    Director& d = Director::instance();
    d.getScheduler()->pauseTarget(this);
    if (ActionRunner* actions = ActionRunner::installed()) actions->pauseTarget(this);
    running_ = false;
}

void Node::cleanup()
{
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeAllActionsFromTarget(this);
    Director::instance().getScheduler()->unscheduleAllFor(this);
    for (Node* c : children_) c->cleanup();
}

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    Scheduler* s = Director::instance().getScheduler();
    s->scheduleUpdate(this, priority);
    if (!running_) s->pauseTarget(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key)
{
    Scheduler* s = Director::instance().getScheduler();
    s->schedule(std::move(fn), this, interval, -1, 0.f, key);
    if (!running_) s->pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key)
{
    Scheduler* s = Director::instance().getScheduler();
    s->scheduleOnce(std::move(fn), this, delay, key);
    if (!running_) s->pauseTarget(this);
}

void Node::unschedule(const std::string& key)
{
    Director::instance().getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::instance().getScheduler()->isScheduled(key, this);
}

// ---- actions

// Making an action installs the runner, so any action a node is handed has one.
Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    ActionRunner::installed()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action)
{
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions()
{
    if (ActionRunner* actions = ActionRunner::installed()) actions->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    ActionRunner* actions = ActionRunner::installed();
    return actions ? actions->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const
{
    ActionRunner* actions = ActionRunner::installed();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToView, bool parentDirty)
{
    if (!visible_) return;
    bool dirty = parentDirty || transformDirty_;
    if (dirty) {
        toView_ = parentToView * getNodeToParentTransform();
        transformDirty_ = false;
    }
    sortAllChildren();
    if (drawsChildren()) {
        drawOrder_ = ++s_drawCounter;
        draw(renderer, toView_, dirty);
        return;
    }
    size_t i = 0;
    // Index loops: drawing never changes the tree, but stays safe if it did.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, toView_, dirty);
    drawOrder_ = ++s_drawCounter;
    draw(renderer, toView_, dirty);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toView_, dirty);
}

} // namespace te
