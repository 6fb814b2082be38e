// Node geometry: anchors, nested scale and clockwise rotation, space
// conversion both ways, bounding boxes, child order and cascading colour.
#include "SceneTestSupport.h"

#include "engine/scene/Node.h"

#include <cmath>

using namespace te;

namespace {

struct TransformCase
{
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world; // a local point and where it lands in the parent
};

class NodeTransform : public ::testing::TestWithParam<TransformCase>
{
};

TEST_P(NodeTransform, MapsLocalPointsIntoTheParentAndBack)
{
    const TransformCase& c = GetParam();
    RefPtr<Node> n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    Vec2 w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.what;
    EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.what;
    Vec2 back = n->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"anchor at origin", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {5, 5}, {15, 25}},
        TransformCase{"centre anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {0, 0}, {50, 75}},
        TransformCase{
            "scale about the anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, {0, 0}, {0, 25}},
        TransformCase{"clockwise rotation", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{
            "rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
        TransformCase{"negative scale mirrors", {0, 0}, {0.5f, 0}, {10, 10}, -1, 1, 0, {10, 0}, {-5, 0}},
        TransformCase{"board at a gesture anchor",
                      {360, 700},
                      {0.25f, 0.75f},
                      {4000, 4000},
                      0.18f,
                      0.18f,
                      0,
                      {1000, 3000},
                      {360, 700}}));

TEST(NodeTransformTree, NestsAndConvertsThroughEveryAncestor)
{
    RefPtr<Node> root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(100, 0);
    root->setScale(2);
    mid->setPosition(10, 10);
    mid->setRotation(90);
    leaf->setPosition(5, 0);
    // leaf origin: (5,0) in mid → rotated cw 90 → (0,-5) → +(10,10) → (10,5) in root → ×2 +(100,0)
    Vec2 w = leaf->convertToWorldSpace(Vec2());
    EXPECT_NEAR(w.x, 120, 1e-3);
    EXPECT_NEAR(w.y, 10, 1e-3);
    Vec2 l = leaf->convertToNodeSpace(Vec2(120, 10));
    EXPECT_NEAR(l.x, 0, 1e-3);
    EXPECT_NEAR(l.y, 0, 1e-3);
    // Changing an ancestor moves the descendant at once, without a frame.
    root->setPosition(0, 0);
    EXPECT_NEAR(leaf->convertToWorldSpace(Vec2()).x, 20, 1e-3);
}

TEST(NodeTransformTree, ARConversionsMeasureFromTheAnchor)
{
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    EXPECT_EQ(n->convertToNodeSpaceAR(Vec2(100, 100)), Vec2(0, 0));
    EXPECT_EQ(n->convertToWorldSpaceAR(Vec2(20, 10)), Vec2(120, 110));
}

TEST(NodeTransformTree, SingularScaleConvertsToFiniteNumbers)
{
    RefPtr<Node> n = Node::create();
    n->setScale(0);
    Vec2 p = n->convertToNodeSpace(Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(NodeBoundingBox, CoversTheTransformedContent)
{
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(0, 0);
    n->setRotation(90);
    Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.getMinX(), -25, 1e-3);
    EXPECT_NEAR(b.getMaxX(), 25, 1e-3);
    EXPECT_NEAR(b.getMinY(), -50, 1e-3);
    EXPECT_NEAR(b.getMaxY(), 50, 1e-3);
}

TEST(NodeTree, ChildrenOrderByZThenAdditionAndLookups)
{
    RefPtr<Node> p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1, "a");
    p->addChild(b, -1, 7);
    p->addChild(c, 1, "c");
    p->addChild(d, 0);
    std::vector<Node*> want{b, d, a, c};
    EXPECT_EQ(p->getChildren(), want);
    c->setLocalZOrder(-5);
    want = {c, b, d, a};
    EXPECT_EQ(p->getChildren(), want);
    EXPECT_EQ(p->getChildByName("a"), a);
    EXPECT_EQ(p->getChildByTag(7), b);
    EXPECT_EQ(p->getChildByName("missing"), nullptr);
    a->removeFromParent();
    EXPECT_EQ(p->getChildByName("a"), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 3u);
    // A node with a parent cannot be added twice.
    RefPtr<Node> other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), p.get());
}

TEST(NodeTree, RemovalKeepsNodesAliveWhileReferenced)
{
    RefPtr<Node> p = Node::create();
    RefPtr<Node> child = Node::create();
    uint32_t before = child->getReferenceCount();
    p->addChild(child.get());
    EXPECT_EQ(child->getReferenceCount(), before + 1);
    p->removeChild(child.get());
    EXPECT_EQ(child->getReferenceCount(), before);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST(NodeColour, OpacityAndColourCascadeOnlyWhereEnabled)
{
    RefPtr<Node> p = Node::create();
    Node* c = Node::create();
    Node* g = Node::create();
    p->addChild(c);
    c->addChild(g);
    p->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    EXPECT_EQ(g->getDisplayedOpacity(), 255); // c does not cascade
    c->setCascadeOpacityEnabled(true);
    c->setOpacity(128);
    EXPECT_EQ(g->getDisplayedOpacity(), 64);
    p->setCascadeColorEnabled(true);
    p->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(g->getDisplayedColor(), Color3B(255, 255, 255));
}

TEST(NodeLifeCycle, EnterAndExitFollowTheRunningScene)
{
    test::SceneRig rig;
    struct Probe : Node
    {
        int enters = 0, exits = 0;
        void onEnter() override
        {
            Node::onEnter();
            ++enters;
        }
        void onExit() override
        {
            ++exits;
            Node::onExit();
        }
    };
    RefPtr<Probe> n(new Probe());
    n->release(); // RefPtr holds the only reference
    Node* holder = Node::create();
    holder->addChild(n.get());
    EXPECT_EQ(n->enters, 0);
    rig.scene()->addChild(holder);
    EXPECT_EQ(n->enters, 1);
    EXPECT_TRUE(n->isRunning());
    holder->removeFromParent();
    EXPECT_EQ(n->exits, 1);
    EXPECT_FALSE(n->isRunning());
}

TEST(DirectorView, NoBorderCoversTheWindowAndConvertsTouches)
{
    test::SceneRig rig(200, 100);
    Director& d = Director::instance();
    d.setDesignResolutionSize(100, 100, ResolutionPolicy::NoBorder);
    // The design square is scaled by 2 to cover 200 wide; 50 design points are cropped off.
    EXPECT_FLOAT_EQ(d.getScaleX(), 2.f);
    EXPECT_EQ(d.getVisibleSize(), Size(100, 50));
    EXPECT_EQ(d.getVisibleOrigin(), Vec2(0, 25));
    EXPECT_EQ(d.windowToWorld(Vec2(0, 0)), Vec2(0, 75));
    EXPECT_EQ(d.windowToWorld(Vec2(200, 100)), Vec2(100, 25));
    EXPECT_EQ(d.worldToWindow(Vec2(50, 50)), Vec2(100, 50));
    EXPECT_EQ(d.convertToGL(d.convertToUI(Vec2(3, 4))), Vec2(3, 4));
}

} // namespace
