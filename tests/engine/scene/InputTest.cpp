// Touch and key dispatch: scene-graph priority, swallowing, ownership of a
// touch from its begin to its end, dense ids for all-at-once listeners,
// moves coalesced per frame, invisible nodes, stopping events.
#include "SceneTestSupport.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

using namespace te;

namespace {

// Window 200 × 100 with the design area equal to it: window (x, y) is world (x, 100 − y).
struct InputRig : test::SceneRig
{
    // The listeners built by the two helpers below append here in the order they are called, so
    // comparing the whole log checks who heard an event, in what order, and who did not hear it.
    std::vector<std::string> log;
    EventDispatcher& dispatcher() { return EventDispatcher::instance(); }
    InputQueue& input() { return EventDispatcher::instance().input(); }

    // A one-by-one listener on a fresh child node at z; it claims when `claim`.
    Node* oneByOne(const std::string& name, int z, bool claim, bool swallow, Node* parent = nullptr)
    {
        Node* n = Node::create();
        (parent ? parent : scene())->addChild(n, z);
        auto* l = TouchListenerOneByOne::create();
        l->setSwallowTouches(swallow);
        // The callbacks copy name and claim but keep a pointer to this rig, so the rig must stay
        // where it is for as long as they can run. The value returned here decides whether the
        // listener goes on to receive this touch's moves and its end.
        l->onTouchBegan = [=, this](Touch* t, Event*) {
            log.push_back(name + ":began" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [=, this](Touch* t, Event*) {
            log.push_back(name + ":moved" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [=, this](Touch* t, Event*) {
            log.push_back(name + ":ended" + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }

    // An all-at-once listener gets the touches of a phase together in one call and has no claim to
    // return. It therefore logs one line per call rather than one per touch.
    Node* allAtOnce(const std::string& name, int z)
    {
        Node* n = Node::create();
        scene()->addChild(n, z);
        auto* l = TouchListenerAllAtOnce::create();
        // Joins the ids without a separator: one call with touches 0 and 1 gives "moved01", while
        // two calls would give "moved0" and "moved1". This stays readable while ids have one
        // digit.
        auto ids = [](const std::vector<Touch*>& ts) {
            std::string s;
            for (Touch* t : ts) s += std::to_string(t->getId());
            return s;
        };
        l->onTouchesBegan = [=, this](const std::vector<Touch*>& ts, Event*) {
            log.push_back(name + ":began" + ids(ts));
        };
        l->onTouchesMoved = [=, this](const std::vector<Touch*>& ts, Event*) {
            log.push_back(name + ":moved" + ids(ts));
        };
        l->onTouchesEnded = [=, this](const std::vector<Touch*>& ts, Event*) {
            log.push_back(name + ":ended" + ids(ts));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
};

using Log = std::vector<std::string>;

// "all" has the highest z yet must stay silent, because one-by-one listeners are served before
// all-at-once ones and "top" swallows the touch. The down and up queued in one frame must both
// arrive, and backend finger 7 is reported as touch 0.
TEST(TouchDispatch, TopmostHearsFirstAndSwallowingStopsTheRest)
{
    InputRig rig;
    rig.oneByOne("low", 1, true, false);
    rig.oneByOne("top", 5, true, true);
    rig.oneByOne("mid", 3, false, false);
    rig.allAtOnce("all", 9);
    rig.input().touchDown(7, Vec2(10, 10));
    rig.input().touchUp(7, Vec2(10, 10));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"top:began0", "top:ended0"}));
}

// Stepping after each input gives every phase its own frame. "b" hears the begin but returns
// false, so no move or end reaches it; "a" claims without swallowing, which leaves the touch
// available to "all".
TEST(TouchDispatch, UnswallowedClaimsShareTheTouchWithAllAtOnceListeners)
{
    InputRig rig;
    rig.oneByOne("a", 2, true, false);
    rig.oneByOne("b", 1, false, false);
    rig.allAtOnce("all", 0);
    rig.input().touchDown(1, Vec2(10, 10));
    rig.step();
    rig.input().touchMove(1, Vec2(12, 10));
    rig.step();
    rig.input().touchUp(1, Vec2(12, 10));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"a:began0", "b:began0", "all:began0", "a:moved0", "all:moved0", "a:ended0",
                            "all:ended0"}));
}

// All three listeners decline the touch, so each one is asked and the log shows the full order:
// the child at z 1, then the parent, then the child at z -1.
TEST(TouchDispatch, ChildrenDrawnOnTopOfTheirParentHearBeforeItAndNegativeZAfter)
{
    InputRig rig;
    Node* parent = rig.oneByOne("parent", 0, false, false);
    rig.oneByOne("under", -1, false, false, parent);
    rig.oneByOne("over", 1, false, false, parent);
    rig.input().touchDown(1, Vec2(1, 1));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"over:began0", "parent:began0", "under:began0"}));
}

// "hidden" is above "shown" and would claim and swallow the touch, so the expected log can only
// come about if its invisibility keeps it out of the begin.
TEST(TouchDispatch, InvisibleNodesHearNothingNewButOwnersSeeTheirTouchEnd)
{
    InputRig rig;
    Node* hidden = rig.oneByOne("hidden", 5, true, true);
    hidden->setVisible(false);
    Node* shown = rig.oneByOne("shown", 1, true, false);
    rig.input().touchDown(1, Vec2(1, 1));
    rig.step();
    shown->setVisible(false); // hidden mid-touch: it still owns the touch
    rig.input().touchMove(1, Vec2(9, 1));
    rig.input().touchUp(1, Vec2(9, 1));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"shown:began0", "shown:moved0", "shown:ended0"}));
}

TEST(TouchDispatch, AllAtOnceSeesDenseIdsCoalescedMovesAndPositions)
{
    InputRig rig;
    std::vector<std::pair<int, Vec2>> moved;
    Vec2 start, previous;
    Node* n = Node::create();
    rig.scene()->addChild(n);
    auto* l = TouchListenerAllAtOnce::create();
    l->onTouchesMoved = [&](const std::vector<Touch*>& ts, Event*) {
        for (Touch* t : ts) moved.push_back({t->getId(), t->getLocation()});
        // Taken from the first touch of the call, which is touch 0, so the start and previous
        // positions checked below belong to finger 40.
        start = ts[0]->getStartLocation();
        previous = ts[0]->getPreviousLocation();
    };
    rig.dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    // Backend fingers 40 and 41 become touches 0 and 1.
    rig.input().touchDown(40, Vec2(10, 10));
    rig.input().touchDown(41, Vec2(50, 10));
    rig.step();
    // A mouse sends many moves in one frame: one per touch arrives, the last.
    for (int i = 1; i <= 20; ++i) {
        // After 20 moves the fingers are at x 10 + 20 = 30 and 50 - 20 = 30. Window y 10 is world
        // y 90, so both touches end at (30, 90) and differ by id alone.
        rig.input().touchMove(40, Vec2(10.f + i, 10));
        rig.input().touchMove(41, Vec2(50.f - i, 10));
    }
    rig.step();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], (std::pair<int, Vec2>{0, Vec2(30, 90)}));
    EXPECT_EQ(moved[1], (std::pair<int, Vec2>{1, Vec2(30, 90)}));
    EXPECT_EQ(start, Vec2(10, 90));
    // The previous position is the one last delivered, not the last one queued: (10, 90) from the
    // begin, rather than (29, 90) from the nineteenth move.
    EXPECT_EQ(previous, Vec2(10, 90));
    // With touch 0 gone, a new finger takes the lowest free id again.
    rig.input().touchUp(40, Vec2(30, 10));
    // The up is queued first, so id 0 is free again by the time this down is handled in the same
    // frame, while finger 41 still holds id 1. Finger 41 does not move, so finger 42 adds the
    // single new entry.
    rig.input().touchDown(42, Vec2(0, 0));
    rig.input().touchMove(42, Vec2(1, 0));
    rig.step();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[2].first, 0);
}

TEST(TouchDispatch, OddSequencesAreDropped)
{
    InputRig rig;
    rig.oneByOne("a", 1, true, false);
    rig.input().touchUp(3, Vec2(1, 1));   // end without begin
    rig.input().touchMove(3, Vec2(1, 1)); // move without begin
    rig.input().touchDown(3, Vec2(1, 1));
    // Were this taken as a new touch, "a" would log a second begin.
    rig.input().touchDown(3, Vec2(2, 2)); // second down of the same finger
    rig.step();
    EXPECT_EQ(rig.log, (Log{"a:began0"}));
    // A scene change cancels touches still down.
    Director::instance().replaceScene(Scene::create());
    // The cancellation is checked after a step has run with the new scene requested. The count
    // must also drop to 0, so that no touch outlives the scene it began in.
    rig.step();
    EXPECT_EQ(rig.log.back(), "a:cancelled");
    EXPECT_EQ(rig.dispatcher().activeTouchCount(), 0u);
}

TEST(TouchDispatch, StoppingAnEventAndRemovingListenersWhileDispatching)
{
    InputRig rig;
    Node* top = Node::create();
    rig.scene()->addChild(top, 2);
    auto* stopper = TouchListenerOneByOne::create();
    // Returning false shows that stopping works without a claim. "below" misses the begin, so it
    // never owns the touch and does not hear the end either.
    stopper->onTouchBegan = [&](Touch*, Event* e) {
        rig.log.push_back("stopper");
        e->stopPropagation();
        return false;
    };
    rig.dispatcher().addEventListenerWithSceneGraphPriority(stopper, top);
    rig.oneByOne("below", 1, true, false);
    rig.input().touchDown(1, Vec2(1, 1));
    rig.input().touchUp(1, Vec2(1, 1));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"stopper"}));
    // A listener removing itself (and its node dying) in its own callback.
    rig.log.clear();
    // The log entry is written before the node is removed, and neither top nor stopper is used
    // afterwards, since the removal may destroy them. The listeners further down must still get
    // the same begin, hence "below:began0" right after "leaving".
    stopper->onTouchBegan = [&](Touch*, Event*) {
        rig.log.push_back("leaving");
        top->removeFromParent();
        return false;
    };
    rig.input().touchDown(1, Vec2(1, 1));
    rig.input().touchUp(1, Vec2(1, 1));
    rig.step();
    // A second touch shows that the removed listener is really gone: "below" hears it with no new
    // "leaving" before it.
    rig.input().touchDown(1, Vec2(1, 1));
    rig.step();
    EXPECT_EQ(rig.log, (Log{"leaving", "below:began0", "below:ended0", "below:began0"}));
}

// A listener that runs a whole dispatch of its own from a move, then leaves:
// the outer frame's touches and owners stay as they were.
TEST(TouchDispatch, ADispatchStartedFromAListenerLeavesTheOuterOneIntact)
{
    InputRig rig;
    Node* top = Node::create();
    rig.scene()->addChild(top, 3);
    auto* r = TouchListenerOneByOne::create();
    // The inner queue's move calls this same callback again. The flag is set before the inner
    // dispatch, so that second call just logs "r:moved2" and returns instead of nesting without
    // end.
    bool nested = false;
    r->onTouchBegan = [&](Touch* t, Event*) {
        rig.log.push_back("r:began" + std::to_string(t->getId()));
        return true;
    };
    r->onTouchMoved = [&](Touch* t, Event*) {
        rig.log.push_back("r:moved" + std::to_string(t->getId()));
        if (nested) return;
        nested = true;
        // A separate queue passes through the same dispatcher, where fingers 1 and 2 still hold
        // ids 0 and 1, so finger 9 becomes touch 2.
        InputQueue inner;
        inner.touchDown(9, Vec2(5, 5));
        inner.touchMove(9, Vec2(6, 5));
        inner.touchUp(9, Vec2(6, 5));
        rig.dispatcher().dispatchQueued(inner);
        top->removeFromParent();
    };
    r->onTouchEnded = [&](Touch* t, Event*) { rig.log.push_back("r:ended" + std::to_string(t->getId())); };
    rig.dispatcher().addEventListenerWithSceneGraphPriority(r, top);
    rig.oneByOne("a", 2, true, false);
    rig.allAtOnce("all", 1);
    rig.input().touchDown(1, Vec2(1, 1));
    rig.input().touchDown(2, Vec2(2, 2));
    rig.step();
    rig.log.clear();
    rig.input().touchMove(1, Vec2(3, 1));
    rig.input().touchMove(2, Vec2(4, 2));
    rig.step();
    // The whole inner touch 2, from begin to end, appears between "r:moved0" and "a:moved0". After
    // that r has left, so there is no "r:moved1", while "a" still owns both outer touches and
    // "all" gets them in one call.
    EXPECT_EQ(rig.log,
              (Log{"r:moved0", "r:began2", "a:began2", "all:began2", "r:moved2", "a:moved2", "all:moved2",
                   "r:ended2", "a:ended2", "all:ended2", "a:moved0", "a:moved1", "all:moved01"}));
    // The next frame is delivered as usual to those left (moves before the end).
    rig.log.clear();
    rig.input().touchMove(2, Vec2(5, 2));
    rig.input().touchUp(1, Vec2(3, 1));
    rig.step();
    // Finger 2 is touch 1 and finger 1 is touch 0, so both ids must have survived the nested
    // dispatch for these lines to match.
    EXPECT_EQ(rig.log, (Log{"a:moved1", "all:moved1", "a:ended0", "all:ended0"}));
}

TEST(KeyDispatch, TopmostFirstStoppableAndInvisibleSkipped)
{
    InputRig rig;
    auto keyNode = [&](const std::string& name, int z, bool stop) {
        Node* n = Node::create();
        rig.scene()->addChild(n, z);
        auto* l = KeyListener::create();
        // name and stop are copied because they are parameters of keyNode and are gone when a key
        // arrives; the rig is captured by reference and outlives the presses.
        l->onKeyPressed = [&, name, stop](KeyCode code, Event* e) {
            rig.log.push_back(name + ":" + std::to_string(int(code)));
            if (stop) e->stopPropagation();
        };
        rig.dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    };
    keyNode("panel", 1, false);
    Node* dialog = keyNode("dialog", 20, true);
    // This node is topmost and would stop both presses, so any entry from the other two depends on
    // invisible nodes being skipped.
    Node* hidden = keyNode("hidden", 30, true);
    hidden->setVisible(false);
    rig.input().keyPress(KeyCode::Back);
    rig.step();
    dialog->removeFromParent();
    rig.input().keyPress(KeyCode::Back);
    rig.step();
    // The first press ends at "dialog", which stops it; once that node is removed, the second
    // reaches "panel". The 6 is the integer value of KeyCode::Back, so renumbering that enum
    // changes this expectation.
    EXPECT_EQ(rig.log, (Log{"dialog:6", "panel:6"}));
}

} // namespace
