// Actions on the director's clock: values at chosen frames, easing curves,
// sequences that end exactly when their parts add up, blink, remove-self,
// tags and stopping.
#include "SceneTestSupport.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include <cmath>

using namespace te;

namespace {

// A rig whose frames are exactly 1/60 s; actions run on a node in the scene.
struct ActionRig : test::SceneRig
{
    Node* node;
    ActionRig()
    {
        node = Node::create();
        scene()->addChild(node);
    }
};

struct ActionCase
{
    const char* what;
    Action* (*make)();
    // Frame after runAction → expected value of the probed property.
    std::vector<std::pair<int, float>> expect;
    float (*read)(Node*);
};

float posX(Node* n)
{
    return n->getPositionX();
}
float scale(Node* n)
{
    return n->getScaleX();
}
float opacity(Node* n)
{
    return n->getOpacity();
}

class ActionValues : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(ActionValues, AtChosenFrames)
{
    const ActionCase& c = GetParam();
    ActionRig rig;
    rig.node->setPosition(0, 0);
    rig.node->setOpacity(255);
    rig.node->runAction(c.make());
    int frame = 0;
    for (auto [at, value] : c.expect) {
        rig.step(at - frame);
        frame = at;
        EXPECT_NEAR(c.read(rig.node), value, 1e-3) << c.what << " at frame " << at;
    }
    EXPECT_EQ(rig.node->getNumberOfRunningActions(), 0u) << c.what << " still running at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionValues,
    ::testing::Values(
        // 0.15 s = 9 frames of 1/60 s; the first step comes the frame after the run.
        ActionCase{"move_to",
                   []() -> Action* { return MoveTo::create(0.15f, Vec2(90, 0)); },
                   {{0, 0}, {1, 10}, {3, 30}, {8, 80}, {9, 90}, {12, 90}},
                   posX},
        ActionCase{"move_by",
                   []() -> Action* { return MoveBy::create(0.1f, Vec2(-60, 0)); },
                   {{1, -10}, {6, -60}},
                   posX},
        ActionCase{"scale_to",
                   []() -> Action* { return ScaleTo::create(0.05f, 4.f); },
                   {{1, 2}, {2, 3}, {3, 4}},
                   scale},
        ActionCase{
            "fade_out", []() -> Action* { return FadeOut::create(0.05f); }, {{1, 170}, {3, 0}}, opacity},
        ActionCase{
            "fade_to", []() -> Action* { return FadeTo::create(0.05f, 105); }, {{1, 205}, {3, 105}}, opacity},
        ActionCase{
            "delay_then_move",
            []() -> Action* {
                return Sequence::create({DelayTime::create(0.05f), MoveTo::create(0.05f, Vec2(30, 0))});
            },
            {{3, 0}, {4, 10}, {6, 30}},
            posX},
        ActionCase{"spawn_longest_decides",
                   []() -> Action* {
                       return Spawn::create({MoveTo::create(0.05f, Vec2(30, 0)), ScaleTo::create(0.1f, 2.f)});
                   },
                   {{3, 30}, {6, 30}},
                   posX},
        // ease-out rate 1.5: 1 − (1 − t)^1.5 of 90 at t = 1/3 → 90 × (1 − (2/3)^1.5)
        ActionCase{"ease_out",
                   []() -> Action* { return EaseOut::create(MoveTo::create(0.05f, Vec2(90, 0)), 1.5f); },
                   {{1, 90.f * (1.f - std::pow(2.f / 3.f, 1.5f))}, {3, 90}},
                   posX},
        ActionCase{"ease_in",
                   []() -> Action* { return EaseIn::create(MoveTo::create(0.05f, Vec2(90, 0)), 2.f); },
                   {{1, 10}, {2, 40}, {3, 90}},
                   posX}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(EasingCurves, MatchTheirFormulas)
{
    for (float t : {0.f, 0.1f, 0.5f, 0.9f, 1.f}) {
        EXPECT_NEAR(easeInCurve(t, 1.5f), std::pow(t, 1.5f), 1e-6);
        EXPECT_NEAR(easeOutCurve(t, 1.5f), 1 - std::pow(1 - t, 1.5f), 1e-6);
    }
    EXPECT_EQ(easeInCurve(-1, 2), 0);
    EXPECT_EQ(easeOutCurve(2, 2), 1);
}

TEST(SequenceTiming, InstantPartsRunInTheFrameTheirTurnComes)
{
    ActionRig rig;
    int calls = 0;
    uint64_t calledAt = 0;
    // The start screen's shape: wait 1.6 s, fade 1.4 s, then call: 180 frames.
    rig.node->runAction(
        Sequence::create({DelayTime::create(1.6f), FadeOut::create(1.4f), CallFunc::create([&] {
                              ++calls;
                              calledAt = Director::instance().getTotalFrames();
                          })}));
    uint64_t start = Director::instance().getTotalFrames();
    rig.step(179);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(rig.node->getOpacity(), 0);
    rig.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt - start, 180u);
    EXPECT_EQ(rig.node->getOpacity(), 0);
    rig.step(5);
    EXPECT_EQ(calls, 1);
}

TEST(RemoveSelfAction, TheNodeLeavesAtItsStepAndIsCleanedUp)
{
    ActionRig rig;
    Node* child = Node::create();
    rig.scene()->addChild(child);
    bool after = false;
    child->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    child->runAction(Sequence::create(
        {DelayTime::create(2.f / 60.f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    EXPECT_EQ(child->getParent(), rig.scene());
    rig.step(1);
    EXPECT_EQ(child->getParent(), rig.scene()); // the delay takes two steps
    RefPtr<Node> keep(child);
    rig.step(1);
    EXPECT_EQ(keep->getParent(), nullptr);
    // Removal cleans up: the other action and the rest of the sequence stop.
    EXPECT_EQ(keep->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(after);
}

TEST(ActionTags, StopByTagStopsOnlyThatOne)
{
    ActionRig rig;
    Action* move = MoveTo::create(1.f, Vec2(60, 0));
    move->setTag(1);
    Action* grow = ScaleTo::create(1.f, 3.f);
    grow->setTag(2);
    rig.node->runAction(move);
    rig.node->runAction(grow);
    rig.step(6);
    EXPECT_EQ(rig.node->getActionByTag(1), move);
    rig.node->stopActionByTag(1);
    EXPECT_EQ(rig.node->getActionByTag(1), nullptr);
    float x = rig.node->getPositionX();
    rig.step(6);
    EXPECT_EQ(rig.node->getPositionX(), x);
    EXPECT_GT(rig.node->getScaleX(), 1.2f);
    rig.node->stopAllActions();
    EXPECT_EQ(rig.node->getNumberOfRunningActions(), 0u);
}

TEST(BlinkAction, TogglesAndRestoresVisibility)
{
    ActionRig rig;
    // 2 blinks over 6 frames: hidden in the first half of each slice, as it
    // was at the end.
    rig.node->runAction(Blink::create(6.f / 60.f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 6; ++i) {
        rig.step(1);
        seen.push_back(rig.node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, true, true}));
    rig.node->setVisible(false);
    rig.node->runAction(Blink::create(1.f, 5));
    rig.step(7);
    rig.node->stopAllActions();
    EXPECT_FALSE(rig.node->isVisible());
}

TEST(ActionClock, PausedDirectorAndNodesOutOfTheSceneHoldActions)
{
    ActionRig rig;
    rig.node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    Director::instance().pause();
    rig.step(10);
    EXPECT_EQ(rig.node->getPositionX(), 0);
    Director::instance().resume();
    rig.step(1);
    EXPECT_NEAR(rig.node->getPositionX(), 1, 1e-4);

    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, Vec2(50, 0)));
    rig.step(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    rig.scene()->addChild(loose.get());
    rig.step(6);
    EXPECT_EQ(loose->getPositionX(), 50);
}

TEST(ActionClock, AfterAResetAnActionGivenBeforeTheFirstFrameStepsInEveryFrame)
{
    {
        ActionRig earlier;
        earlier.step(5); // the director's count reaches 6, then the session resets it
    }
    HeadlessSession session(200, 100);
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    Director::instance().runWithScene(scene);
    node->runAction(MoveBy::create(1.f, Vec2(60, 0))); // one point a frame
    for (int frame = 1; frame <= 10; ++frame) {
        session.step(1);
        EXPECT_NEAR(node->getPositionX(), float(frame), 1e-3) << "frame " << frame;
    }
}

TEST(ShowHide, ActInTheirStep)
{
    ActionRig rig;
    rig.node->runAction(Sequence::create({Hide::create(), DelayTime::create(2.f / 60.f), Show::create()}));
    // Hide at t = 0, show when the delay ends at t = 2/60: the second step.
    rig.step(1);
    EXPECT_FALSE(rig.node->isVisible());
    rig.step(1);
    EXPECT_TRUE(rig.node->isVisible());
}

} // namespace
