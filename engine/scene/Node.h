// The scene-graph node.
//
// Geometry: a node's position is where its anchor point sits in the parent's
// space; the anchor is a fraction of the content size; scale and rotation
// (clockwise degrees) turn about the anchor. Children are drawn by z-order,
// then order of addition; children with negative z are drawn below their
// parent. Opacity and colour cascade to children that ask for it.
//
// Sections: geometry · tree · visibility and colour · life cycle and
// scheduling · actions · space conversion · drawing (engine side).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace te {

class Action;
class Renderer;
class Scene;

class Node : public Ref
{
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // scaleX; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Clockwise degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // The box around the content in the parent's space.
    Rect getBoundingBox() const;

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing a child that is not ours does nothing. cleanup stops the
    // child's actions and scheduled work (true is what a removal normally wants).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // Children in drawing order (sorted on demand).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The first child with the tag or name; null when none. Not recursive.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByName(const std::string& name) const
    {
        return dynamic_cast<T>(getChildByName(name));
    }
    // The scene this node is in, or null.
    Scene* getScene() const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Not owned, never touched by the engine.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- visibility and colour
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascading parents'.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- life cycle and scheduling
    // Called when the node (or an ancestor) joins a running scene; overrides
    // call the base first. Resumes the node's actions and updates.
    virtual void onEnter();
    // Called when it leaves; overrides call the base last. Pauses them.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled work, here and in every descendant.
    virtual void cleanup();

    // update(dt) every frame while running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    virtual void update(float dt) {}
    // A keyed callback every `interval` seconds (0 = every frame).
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // ---- actions
    // Starts the action on this node; returns it. Actions of a node that is
    // not in a running scene wait until it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- space conversion (world = the scene's design points, y up)
    // This node's space → parent's space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World point → this node's space, origin at the bottom-left of the content.
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;

    // ---- drawing (engine side)
    // Draws the subtree. `parentToView` maps the parent's space to pixels;
    // parentDirty says it changed since the last visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToView, bool parentDirty);
    // Draws this node alone, with its node-to-view transform.
    virtual void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) {}
    // Drawing order of the last frame (higher = drawn later = on top); used
    // to order input. -1 before the first draw.
    uint64_t getDrawOrder() const { return drawOrder_; }
    // Sorts children now (z, then order of addition).
    void sortAllChildren();
    // Forces the next visit to recompute this subtree's transforms (after the
    // node was drawn somewhere else, such as into a render target).
    void invalidateTransforms() { transformDirty_ = true; }

protected:
    // Hooks subclasses use to follow changes.
    virtual void onTransformChanged() {}
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void onChildrenChanged() {}
    // A child has just left this node (any way of removing it).
    virtual void onChildDetached(Node* child) {}
    // True for nodes that draw their children as part of draw() (batches):
    // visit() then does not visit the children.
    virtual bool drawsChildren() const { return false; }
    // Sets the displayed values from the parent's; propagate passes them on
    // to the children (what cascading does).
    void computeDisplayedOpacity(uint8_t parentOpacity, bool propagate);
    void computeDisplayedColor(const Color3B& parentColor, bool propagate);
    // Marks the local transform stale.
    void markTransformDirty();
    bool transformDirty() const { return transformDirty_; }
    const AffineTransform& cachedToView() const { return toView_; }

private:
    friend class Scene;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int localZ_ = 0;
    int tag_ = -1;
    uint64_t arrival_ = 0;
    uint64_t drawOrder_ = uint64_t(-1);
    std::string name_;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_; // each retained
    mutable bool childrenUnsorted_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    mutable AffineTransform local_;
    mutable bool localDirty_ = true;
    bool transformDirty_ = true;
    AffineTransform toView_;
};

} // namespace te
