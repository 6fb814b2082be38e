// A window resized after the design resolution was set: the game's frame is
// scaled uniformly to the largest size that fits, centred, with bars of the
// border colour; clicks map back through the same transform, presses on the
// bars reach no one, and HiDPI output scales it all by the pixel ratio.
#include "SceneTestSupport.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Letterbox.h"

using namespace te;

namespace {

struct LetterboxCase
{
    const char* what;
    Size start;  // the window the design was fitted to
    Size design; // its design resolution (the game's fit of that shape)
    Size window; // the window after the resize
    float ratio; // output pixels per window point
    Rect shown;  // where the frame is drawn, window points
};

const LetterboxCase kCases[] = {
    {"unchanged", {450, 800}, {720, 1280}, {450, 800}, 1, {0, 0, 450, 800}},
    {"the same shape, larger", {450, 800}, {720, 1280}, {900, 1600}, 1, {0, 0, 900, 1600}},
    {"wider: bars left and right", {450, 800}, {720, 1280}, {1200, 800}, 1, {375, 0, 450, 800}},
    {"taller: bars above and below", {450, 800}, {720, 1280}, {450, 1000}, 1, {0, 100, 450, 800}},
    {"smaller and wider", {450, 800}, {720, 1280}, {300, 300}, 1, {65.625f, 0, 168.75f, 300}},
    {"a landscape start made tall", {1280, 720}, {2275.5557f, 1280}, {640, 720}, 1, {0, 180, 640, 360}},
    {"HiDPI, wider", {450, 800}, {720, 1280}, {1200, 800}, 2, {375, 0, 450, 800}},
    {"HiDPI 1.5, taller", {450, 800}, {720, 1280}, {600, 1200}, 1.5f, {0, 66.66667f, 600, 1066.6666f}},
};

void expectNear(Vec2 a, Vec2 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-2) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2) << what;
}

TEST(Letterbox, FrameRectangleAndClicksForEveryWindowShape)
{
    Director& d = Director::instance();
    for (const LetterboxCase& c : kCases) {
        d.setFrameSize(c.start.width, c.start.height);
        d.setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NoBorder);
        d.setPixelRatio(c.ratio);
        const Size visible = d.getVisibleSize();
        const Vec2 origin = d.getVisibleOrigin();
        d.setFrameSize(c.window.width, c.window.height);

        const Rect shown = d.getShownWindowRect();
        EXPECT_NEAR(shown.origin.x, c.shown.origin.x, 1e-2) << c.what;
        EXPECT_NEAR(shown.origin.y, c.shown.origin.y, 1e-2) << c.what;
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-2) << c.what;
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-2) << c.what;
        // The game keeps what it laid out against.
        EXPECT_EQ(d.getVisibleSize(), visible) << c.what;
        EXPECT_EQ(d.getWinSize(), c.design) << c.what;

        // The visible area's corners land on the frame rectangle's (y down in the window).
        expectNear(d.worldToWindow(origin), Vec2(c.shown.getMinX(), c.shown.getMaxY()), c.what);
        expectNear(d.worldToWindow(origin + Vec2(visible.width, visible.height)),
                   Vec2(c.shown.getMaxX(), c.shown.getMinY()), c.what);
        // A click at a drawn point comes back as that point; the pixels are the points times the ratio.
        const Vec2 drawn = origin + Vec2(visible.width * 0.3f, visible.height * 0.7f);
        const Vec2 window = d.worldToWindow(drawn);
        expectNear(d.windowToWorld(window), drawn, c.what);
        expectNear(d.worldToPixels().apply(drawn), window * c.ratio, c.what);
    }
    d.setPixelRatio(1);
}

TEST(Letterbox, BarsCoverWhatTheFrameLeaves)
{
    const Size window(1200, 800);
    std::vector<Rect> bars = letterboxBars(letterboxRect(Size(450, 800), window), window);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], Rect(0, 0, 375, 800));
    EXPECT_EQ(bars[1], Rect(825, 0, 375, 800));
    bars = letterboxBars(letterboxRect(Size(450, 800), Size(450, 1000)), Size(450, 1000));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], Rect(0, 0, 450, 100));
    EXPECT_EQ(bars[1], Rect(0, 900, 450, 100));
    EXPECT_TRUE(letterboxBars(Rect(0, 0, 900, 1600), Size(900, 1600)).empty());
}

// The real renderer: the scene inside, the border colour beside it, and a
// press on a bar heard by no one while one on the frame is.
TEST(Letterbox, AResizedHeadlessWindowDrawsBarsAndDropsPressesOnThem)
{
    test::SceneRig rig(90, 160);
    Director& d = Director::instance();
    d.setBorderColor(Color4B(236, 249, 255, 255));
    rig.scene()->addChild(ColorLayer::create(Color4B(200, 0, 0, 255), 90, 160));
    int began = 0;
    auto* listener = TouchListenerOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, rig.scene());
    rig.step();
    ASSERT_TRUE(rig.session().backend().resize(270, 160));
    rig.step();
    EXPECT_EQ(d.getFrameSize(), Size(270, 160));
    const Color4B bar = rig.session().pixel(20, 80), inside = rig.session().pixel(135, 80);
    EXPECT_EQ(bar, Color4B(236, 249, 255, 255));
    EXPECT_EQ(inside, Color4B(200, 0, 0, 255));
    rig.session().script().tap(Vec2(20, 80));
    rig.session().script().tap(Vec2(135, 80));
    rig.session().runScript();
    rig.step();
    EXPECT_EQ(began, 1);
    d.setBorderColor(Color4B(0, 0, 0, 255));
}

} // namespace
