// Sections: scroll view (drags, inertia, listeners, nesting, feeding, clipping) ·
// page view.
#include "UiStage.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace te;
using namespace uitest;
using SV = ui::ScrollView;

// A 200 × 200 vertical view at (20, 60) over 600 points of content.
SV* makeList(UiStage& stage, bool bounce)
{
    // The container's y runs from 200 - 600 = -400, which shows the top of the content, to 0,
    // which shows the bottom. The positions expected in the tests below are measured on that
    // scale, so changing either size here changes them too.
    SV* sv = SV::create();
    sv->setContentSize(Size(200, 200));
    sv->setPosition(Vec2(20, 60));
    sv->setInnerContainerSize(Size(200, 600));
    sv->setBounceEnabled(bounce);
    // With inertia off the container rests where the finger leaves it, so a test can add the
    // finger's travel to the start position. The inertia test switches it back on.
    sv->setInertiaScrollEnabled(false);
    sv->setScrollBarEnabled(false);
    stage.scene->addChild(sv);
    return sv;
}

// Checks the container twice per case: while the finger is still down, and again after release and
// a wait. A bounce shows as a difference between the two readings, a clamp as none.
TEST(ScrollView, DragsWithinBoundsOrBouncesBack)
{
    struct Case
    {
        const char* what;
        bool bounce;
        bool fromBottom;  // start scrolled to the bottom
        float dy;         // finger travel, world points (up is positive)
        float duringDrag; // container y just before release
        float settled;    // container y once it has settled
    };
    // Past an edge with bounce on, the container follows at half the finger's travel: pulling down
    // 100 from the top gives -400 - 50 = -450, and pushing up 100 from the bottom gives 0 + 50 =
    // 50. With bounce off it stays at the edge.
    const Case cases[] = {
        {"drag up reveals lower content", false, false, 100, -300, -300},
        {"pull past the top clamps", false, false, -100, -400, -400},
        {"pull past the top bounces", true, false, -100, -450, -400},
        {"push past the bottom bounces", true, true, 100, 50, 0},
        {"push at the bottom clamps", false, true, 100, 0, 0},
    };
    for (const Case& c : cases) {
        UiStage stage;
        SV* sv = makeList(stage, c.bounce);
        EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -400)) << "starts at the top";
        if (c.fromBottom) sv->jumpToBottom();
        // Read after the optional jump, so it is -400 or 0 depending on the case. The moved check
        // at the end compares against it.
        float start = sv->getInnerContainerPosition().y;
        int moved = 0;
        // The comparison adds 1 for a move event and 0 for other event types.
        sv->addEventListener([&](Ref*, SV::EventType t) { moved += t == SV::EventType::CONTAINER_MOVED; });
        Vec2 from(120, 120), to(120, 120 + c.dy);
        stage.session.script().down(0, UiStage::win(from));
        // The travel is split into two moves, so the position must add up over several events: a
        // dy of 100 arrives as 50 and 50.
        stage.session.script().move(0, UiStage::win(from + (to - from) * 0.5f));
        stage.session.script().move(0, UiStage::win(to));
        // The script is run before any release is queued, which leaves the finger down and lets
        // the next line see the stretched position.
        stage.session.runScript();
        EXPECT_NEAR(sv->getInnerContainerPosition().y, c.duringDrag, 0.5) << c.what;
        stage.session.script().up(0, UiStage::win(to));
        stage.session.runScript();
        // Gives a bounce time to run back to the edge before the settled position is read.
        stage.wait(1);
        EXPECT_NEAR(sv->getInnerContainerPosition().y, c.settled, 0.5) << c.what;
        // A clamped drag must report no move at all. Pulling down at the top starts and stays at
        // -400, so the expected answer there is false, while a drag from -400 to -300 must report
        // at least one.
        EXPECT_EQ(moved > 0, c.duringDrag != start) << c.what;
        EXPECT_FALSE(sv->isScrolling()) << c.what;
    }
}

// Percentages count from the top: 0 is y = -400, 50 is -200 and 100 is 0. Jumps must move the
// container without an event, while timed scrolls report their moves and their end.
TEST(ScrollView, AttenuatedScrollReachesPercentAndCodeJumpsAreSilent)
{
    UiStage stage;
    SV* sv = makeList(stage, true);
    int moved = 0, ended = 0;
    sv->addEventListener([&](Ref*, SV::EventType t) {
        moved += t == SV::EventType::CONTAINER_MOVED;
        ended += t == SV::EventType::AUTOSCROLL_ENDED;
    });
    sv->jumpToPercentVertical(100);
    EXPECT_EQ(sv->getInnerContainerPosition().y, 0);
    // Back to the top, so the timed scroll below has 200 points to cover.
    sv->setInnerContainerPosition(Vec2(0, -400));
    EXPECT_EQ(moved, 0) << "positions set from code fire nothing";

    sv->scrollToPercentVertical(50, 0.5f, true);
    stage.session.step(15); // half the time
    // The scroll from -400 to -200 must have passed -400 + 180 = -220 by now, where a linear one
    // would be near -300.
    float attenuated = sv->getInnerContainerPosition().y;
    EXPECT_GT(attenuated, -400 + 200 * 0.9f) << "an attenuated scroll covers most of the way early";
    // Together with the 15 frames before, this makes 35, more than the 30 that the half-second
    // scroll needs, so it has ended and its end event has fired.
    stage.session.step(20);
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -200, 0.01);
    EXPECT_EQ(ended, 1);
    EXPECT_GT(moved, 10);

    sv->scrollToPercentVertical(0, 0.5f, false);
    stage.session.step(15);
    // From -200 to -400 in 30 frames is about 6.7 points a frame, so the tolerance of 15 allows
    // roughly two frames of timing difference.
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -300, 15) << "a linear scroll is halfway at half time";
    stage.session.step(20);
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -400, 0.01);
}

// Compares the two ways to hear a move. The scroll-event callback hears moves made by the finger,
// while the moved listeners also hear those made from code, so the counters must differ by exactly
// the number of code moves.
TEST(ScrollView, EveryMovedListenerHearsEveryMove)
{
    UiStage stage;
    SV* sv = makeList(stage, false);
    int first = 0, second = 0, once = 0, scrolls = 0;
    sv->addEventListener([&](Ref*, SV::EventType t) { scrolls += t == SV::EventType::CONTAINER_MOVED; });
    int a = sv->addMovedListener([&](SV*) { ++first; });
    sv->addMovedListener([&](SV*) { ++second; });
    // Declared before the lambda because the id is known only once addMovedListener returns. The
    // lambda captures it by reference and so reads the assigned id when it is called; a capture by
    // value would keep the 0.
    int self = 0;
    self = sv->addMovedListener([&](SV* v) {
        ++once;
        v->removeMovedListener(self); // removing itself while being called
    });
    sv->jumpToBottom();
    sv->setInnerContainerPosition(Vec2(0, -100));
    // The position equals the current one, so the count stays at 2: one for the jump from -400 to
    // 0 and one for the move to -100.
    sv->setInnerContainerPosition(Vec2(0, -100)); // no move, nothing heard
    EXPECT_EQ(first, 2) << "moves from code are heard";
    EXPECT_EQ(once, 1);
    EXPECT_EQ(scrolls, 0) << "the scroll-event callback still hears none of them";
    // From here the first counter must stand still, which shows that removal by id takes out that
    // listener and leaves the second one working.
    sv->removeMovedListener(a);
    stage.drag(Vec2(120, 120), Vec2(120, 160));
    EXPECT_EQ(first, 2);
    EXPECT_GT(second, 3) << "finger moves are heard";
    // The second listener had already heard the 2 moves from code, so what it has beyond those
    // must match the scroll events one for one.
    EXPECT_EQ(scrolls, second - 2) << "both hear the finger's moves";
    // Growing the content puts the container at 200 - 900 = -700. The second listener hears this
    // as a third move from code, and the scroll-event callback does not, hence the 3 below.
    sv->setInnerContainerSize(Size(200, 900)); // back to the top
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_EQ(scrolls, second - 3);
}

TEST(ScrollView, InertiaCarriesAFlickAndStopsInside)
{
    UiStage stage;
    SV* sv = makeList(stage, false);
    sv->setInertiaScrollEnabled(true);
    // A quick drag of 100 points takes the container from -400 to about -300, leaving some 300
    // points of room for the inertia to run in.
    stage.drag(Vec2(120, 80), Vec2(120, 180), 0.1f);
    float atRelease = sv->getInnerContainerPosition().y;
    stage.wait(2);
    float settled = sv->getInnerContainerPosition().y;
    EXPECT_GT(settled, atRelease + 20) << "the flick keeps going";
    // Bounce is off, so 0 is the furthest the container may stand, however fast the flick was.
    EXPECT_LE(settled, 0.f);
    EXPECT_FALSE(sv->isScrolling());
}

TEST(ScrollView, ChildButtonLosesItsClickToADrag)
{
    std::string png = solidPng("rowbutton", 160, 60, Color4B(90, 90, 200, 255));
    UiStage stage;
    SV* sv = makeList(stage, false);
    ui::Button* b = ui::Button::create(png);
    b->setPosition(Vec2(100, 500)); // inner space: shown at world (120, 160)
    sv->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](Ref*) { ++clicks; });
    // A tap without travel must reach the button through the view and leave the container unmoved.
    // It also proves that the button can be clicked, without which the check after the drag would
    // mean nothing.
    stage.tap(Vec2(120, 160));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sv->getInnerContainerPosition().y, -400);
    // The button rides along with the content: its centre moves from world y 160 to 200, just
    // where the finger lifts. The click is therefore lost because of the drag and not because the
    // finger left the button.
    stage.drag(Vec2(120, 160), Vec2(120, 200), 0.2f);
    EXPECT_EQ(clicks, 1) << "a drag is a scroll, not a click";
    // The whole 40 points arrive, -400 + 40 = -360, so the view loses none of the travel when it
    // takes the touch over from the button.
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -360, 0.5);
}

// A horizontal strip lies inside the vertical page and a button inside the strip, so one touch
// concerns all three. The direction of the drag decides which view scrolls, and in neither case
// may the button click.
TEST(ScrollView, NestedStripsShareADragByAxis)
{
    std::string png = solidPng("tile", 60, 60, Color4B(200, 200, 90, 255));
    UiStage stage;
    SV* page = makeList(stage, false);
    SV* strip = SV::create();
    strip->setDirection(SV::Direction::HORIZONTAL);
    strip->setContentSize(Size(200, 80));
    strip->setInnerContainerSize(Size(600, 80));
    strip->setInertiaScrollEnabled(false);
    strip->setPosition(Vec2(0, 460)); // inner space of the page: shown at world y 120..200
    page->addChild(strip);
    ui::Button* tile = ui::Button::create(png);
    // The tile's centre is at world (120, 160): x is 20 + 0 + 100 and y is 60 - 400 + 460 + 40.
    tile->setPosition(Vec2(100, 40));
    strip->addChild(tile);
    int clicks = 0;
    tile->addClickEventListener([&](Ref*) { ++clicks; });

    stage.drag(Vec2(120, 160), Vec2(120, 200), 0.2f); // vertical, on the tile
    EXPECT_NEAR(page->getInnerContainerPosition().y, -360, 0.5) << "the page scrolls";
    EXPECT_EQ(strip->getInnerContainerPosition().x, 0) << "the strip keeps its axis";
    // The first drag moved the page up by 40, which put the tile's centre at y 200, so this one
    // has to start there to land on it.
    stage.drag(Vec2(120, 200), Vec2(60, 200), 0.2f); // horizontal, on the tile
    EXPECT_NEAR(strip->getInnerContainerPosition().x, -60, 0.5) << "the strip scrolls";
    EXPECT_NEAR(page->getInnerContainerPosition().y, -360, 0.5);
    EXPECT_EQ(clicks, 0);
}

// A view with its own touch switched off can still be driven by handing its touch handlers the
// events of another listener.
TEST(ScrollView, FedByAPanelWhenItsOwnTouchIsOff)
{
    UiStage stage;
    SV* sv = makeList(stage, false);
    sv->setTouchEnabled(false);
    stage.drag(Vec2(120, 120), Vec2(120, 170));
    EXPECT_EQ(sv->getInnerContainerPosition().y, -400) << "no listener of its own";

    auto* panel = TouchListenerOneByOne::create();
    panel->setSwallowTouches(true);
    // The view's answer is passed on as the panel's own, so the panel claims just those touches
    // that the view accepts.
    panel->onTouchBegan = [&](Touch* t, Event* e) { return sv->onTouchBegan(t, e); };
    panel->onTouchMoved = [&](Touch* t, Event* e) { sv->onTouchMoved(t, e); };
    panel->onTouchEnded = [&](Touch* t, Event* e) { sv->onTouchEnded(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(panel, stage.scene);
    stage.drag(Vec2(120, 120), Vec2(120, 170));
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -350, 0.5);
    // Outside the view the fed handler declines.
    stage.drag(Vec2(120, 300), Vec2(120, 310));
    // The view ends at world y 260 and the finger went down at 300, so the 10 points of travel
    // must not be added to -350.
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -350, 0.5);
}

TEST(ScrollView, AFedBeginWithoutItsEndDoesNotBlockTheNextTouch)
{
    // A panel offers every begin to two views and then gives the rest to one,
    // as the home gallery does with its page and its strips.
    UiStage stage;
    // Both views have the same size and place, so every begin the panel offers lies inside both of
    // them.
    SV* a = makeList(stage, false);
    SV* b = makeList(stage, false);
    a->setTouchEnabled(false);
    b->setTouchEnabled(false);
    // The handlers capture this pointer by reference, so assigning it between the drags redirects
    // the moves and ends without a new listener.
    SV* target = a;
    auto* panel = TouchListenerOneByOne::create();
    panel->onTouchBegan = [&](Touch* t, Event* e) {
        // The first view's answer is taken in a statement of its own, and the second call stands
        // left of the ||, so neither can be skipped. With both calls joined by ||, the second view
        // would get no begin once the first had accepted.
        bool took = a->onTouchBegan(t, e);
        return b->onTouchBegan(t, e) || took;
    };
    panel->onTouchMoved = [&](Touch* t, Event* e) { target->onTouchMoved(t, e); };
    panel->onTouchEnded = [&](Touch* t, Event* e) { target->onTouchEnded(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(panel, stage.scene);
    stage.drag(Vec2(120, 120), Vec2(120, 150));
    EXPECT_NEAR(a->getInnerContainerPosition().y, -370, 0.5);
    EXPECT_EQ(b->getInnerContainerPosition().y, -400);
    // The second view has now seen a begin but neither moves nor an end. It must take the next
    // begin as a new touch, and then it is the first view's turn to be left without an end.
    target = b;
    stage.drag(Vec2(120, 120), Vec2(120, 160));
    EXPECT_NEAR(b->getInnerContainerPosition().y, -360, 0.5) << "b still follows a new finger";
    EXPECT_NEAR(a->getInnerContainerPosition().y, -370, 0.5);
}

TEST(ScrollView, ClipsContentToItsRectangle)
{
    UiStage stage;
    SV* sv = makeList(stage, false);
    // The layer is as large as the whole container, three times the height of the view, so much of
    // it lies outside the view's rectangle.
    sv->addChild(ColorLayer::create(Color4B(255, 0, 0, 255), 200, 600));
    // Pixels are read from a drawn frame, so one has to pass after the layer is added.
    stage.session.step(1);
    // The view covers window x 20..220, y 60..260.
    EXPECT_EQ(stage.session.pixel(120, 160).r, 255);
    EXPECT_EQ(stage.session.pixel(120, 40).r, 0) << "content above the view is clipped";
    EXPECT_EQ(stage.session.pixel(120, 280).r, 0) << "content below the view is clipped";
}

// ---- page view

ui::PageView* makePager(UiStage& stage, int pages)
{
    // Pages are as wide as the view, so page n is in view when the container's x is -200 * n.
    auto* pv = ui::PageView::create();
    pv->setContentSize(Size(200, 100));
    pv->setPosition(Vec2(20, 100));
    for (int i = 0; i < pages; ++i) pv->addPage(ui::Layout::create());
    stage.scene->addChild(pv);
    return pv;
}

// Swipes with a resting finger, so distance alone decides: 100 of the 200 points turn the page and
// 20 do not.
TEST(PageView, SwipesTurnPagesAndFireOncePerTurn)
{
    struct Case
    {
        const char* what;
        int start;
        float dx;
        int page;
    };
    const Case cases[] = {
        {"long swipe left turns forward", 0, -100, 1},
        {"short swipe snaps back", 0, -20, 0},
        {"swipe right turns back", 1, 100, 0},
        {"no page past the last", 2, -150, 2},
    };
    for (const Case& c : cases) {
        UiStage stage;
        ui::PageView* pv = makePager(stage, 3);
        // The start page is set before the listener is added, so the list holds what the swipe
        // causes and nothing from this setup.
        pv->setCurrentPageIndex(c.start);
        std::vector<int> turns;
        pv->addEventListener(
            [&](Ref*, ui::PageView::EventType) { turns.push_back(pv->getCurrentPageIndex()); });
        stage.session.script().down(0, UiStage::win(Vec2(120, 150)));
        // Ten equal moves; for a dx of -100 the fifth is at x = 120 - 50 = 70. The product is a
        // float before the division, so no step is rounded.
        for (int i = 1; i <= 10; ++i)
            stage.session.script().move(0, UiStage::win(Vec2(120 + c.dx * i / 10, 150)));
        stage.session.script().wait(0.3f); // the finger rests, so no flick
        stage.session.script().up(0, UiStage::win(Vec2(120 + c.dx, 150)));
        stage.session.runScript();
        stage.wait(0.6f);
        EXPECT_EQ(pv->getCurrentPageIndex(), c.page) << c.what;
        EXPECT_NEAR(pv->getInnerContainerPosition().x, -200.f * c.page, 0.01) << c.what;
        // One event is expected in each case, including the two where the page stays the same. The
        // assertion also keeps the next line from reading an empty list.
        ASSERT_EQ(turns.size(), 1u) << c.what;
        EXPECT_EQ(turns[0], c.page) << c.what;
    }
}

// A scroll started from code must reach its page without an event, and the indicator's dots must
// keep in step with the pages and the current index.
TEST(PageView, ScrollToPageFromCodeIsSilentAndIndicatorFollows)
{
    UiStage stage;
    ui::PageView* pv = makePager(stage, 3);
    pv->setIndicatorEnabled(true);
    pv->setIndicatorSelectedIndexColor(Color3B(88, 42, 6));
    pv->setIndicatorIndexNodesColor(Color3B(128, 128, 128));
    pv->setIndicatorPosition(Vec2(100, -35));
    pv->setIndicatorIndexNodesScale(0.9f);
    int turns = 0;
    pv->addEventListener([&](Ref*, ui::PageView::EventType) { ++turns; });
    pv->scrollToPage(2);
    stage.wait(0.5f);
    EXPECT_EQ(pv->getCurrentPageIndex(), 2);
    EXPECT_NEAR(pv->getInnerContainerPosition().x, -400, 0.01);
    EXPECT_EQ(turns, 0);
    // The pointer is fetched once and used again after a page is removed and the texture changed,
    // so the view has to keep the same indicator node through both.
    Node* indicator = pv->getIndicator();
    ASSERT_EQ(indicator->getChildrenCount(), 3u);
    EXPECT_EQ(indicator->getPosition(), Vec2(100, -35));
    for (int i = 0; i < 3; ++i) {
        Node* dot = indicator->getChildren()[i];
        EXPECT_EQ(dot->getColor(), i == 2 ? Color3B(88, 42, 6) : Color3B(128, 128, 128));
        EXPECT_FLOAT_EQ(dot->getScale(), 0.9f);
    }
    // This removes the last page, which is also the current one, so the index must fall back from
    // 2 to 1 and one dot must go.
    pv->removePageAtIndex(2);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    EXPECT_EQ(indicator->getChildrenCount(), 2u);

    std::string tag = solidPng("page_index_tag", 12, 12, Color4B(255, 255, 255, 255));
    pv->setIndicatorIndexNodesTexture(tag);
    for (Node* dot : indicator->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(dot);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getTexture()->getPath(), tag);
    }
    // With two pages left, the dot at index 1 is the selected one.
    EXPECT_EQ(indicator->getChildren()[1]->getColor(), Color3B(88, 42, 6)) << "colours survive a new texture";
}

} // namespace
