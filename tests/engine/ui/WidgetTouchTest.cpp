#include "UiStage.h"

#include "engine/input/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace te;
using namespace uitest;

TEST(Button, ClicksOnlyWhenReleasedInsideAndEnabled)
{
    std::string png = solidPng("button", 40, 40, Color4B(200, 50, 50, 255));
    struct Case
    {
        const char* what;
        bool enabled, visible;
        Vec2 from, to;
        int clicks;
    };
    const Case cases[] = {
        {"tap inside", true, true, {100, 100}, {100, 100}, 1},
        {"slide within", true, true, {90, 90}, {110, 110}, 1},
        {"released outside", true, true, {100, 100}, {180, 100}, 0},
        {"begun outside", true, true, {180, 100}, {100, 100}, 0},
        {"disabled", false, true, {100, 100}, {100, 100}, 0},
        {"hidden", true, false, {100, 100}, {100, 100}, 0},
    };
    for (const Case& c : cases) {
        UiStage stage;
        ui::Button* b = ui::Button::create(png);
        ASSERT_NE(b, nullptr);
        b->setPosition(Vec2(100, 100));
        b->setEnabled(c.enabled);
        b->setVisible(c.visible);
        stage.scene->addChild(b);
        int clicks = 0;
        b->addClickEventListener([&](Ref*) { ++clicks; });
        stage.drag(c.from, c.to, 0.1f);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
    }
}

TEST(Button, SwallowingDecidesWhetherTheLayerBelowHears)
{
    std::string png = solidPng("button2", 40, 40, Color4B(50, 200, 50, 255));
    for (bool swallow : {true, false}) {
        UiStage stage;
        ui::Layout* below = ui::Layout::create();
        below->setContentSize(Size(240, 320));
        below->setTouchEnabled(true);
        int belowClicks = 0, buttonClicks = 0;
        below->addClickEventListener([&](Ref*) { ++belowClicks; });
        stage.scene->addChild(below);
        ui::Button* b = ui::Button::create(png);
        b->setPosition(Vec2(100, 100));
        b->setSwallowTouches(swallow);
        b->addClickEventListener([&](Ref*) { ++buttonClicks; });
        stage.scene->addChild(b);
        stage.tap(Vec2(100, 100));
        EXPECT_EQ(buttonClicks, 1);
        EXPECT_EQ(belowClicks, swallow ? 0 : 1) << "swallow " << swallow;
        stage.tap(Vec2(200, 280));
        EXPECT_EQ(belowClicks, swallow ? 1 : 2);
    }
}

TEST(Button, NineSliceKeepsCornersAndPressedLookShows)
{
    // A 30×30 image: a 10-pixel blue frame around a red centre.
    Image img;
    img.width = img.height = 30;
    img.rgba.resize(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            uint8_t* p = img.pixel(x, y);
            p[0] = frame ? 0 : 255;
            p[1] = 0;
            p[2] = frame ? 255 : 0;
            p[3] = 255;
        }
    std::string path = (std::filesystem::temp_directory_path() / "te_ui_nine.png").string();
    ASSERT_TRUE(savePngFile(path, img, true));
    std::string pressed = solidPng("pressed", 30, 30, Color4B(0, 255, 0, 255));

    UiStage stage;
    ui::Button* b = ui::Button::create(path, pressed);
    b->setScale9Enabled(true);
    b->setCapInsets(Rect(10, 10, 10, 10));
    b->setContentSize(Size(120, 60));
    b->setAnchorPoint(Vec2(0, 0));
    b->setPosition(Vec2(40, 100)); // window: x 40..160, y 160..220
    stage.scene->addChild(b);
    stage.session.step(1);
    auto at = [&](int x, int y) { return stage.session.pixel(x, y); };
    // The frame stays 10 points wide on the left and right; the centre stretches.
    EXPECT_EQ(at(45, 190).b, 255);
    EXPECT_EQ(at(155, 190).b, 255);
    EXPECT_EQ(at(55, 190).r, 255);
    EXPECT_EQ(at(145, 190).r, 255);
    EXPECT_EQ(at(100, 165).b, 255); // top edge keeps 10 points
    EXPECT_EQ(at(100, 175).r, 255);

    stage.session.script().down(0, Vec2(100, 190));
    stage.session.runScript();
    stage.session.step(1);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(at(100, 190).g, 255) << "the pressed image shows while the finger is down";
    stage.session.script().up(0, Vec2(100, 190));
    stage.session.runScript();
    stage.session.step(1);
    EXPECT_EQ(at(100, 190).r, 255);
}

TEST(Slider, TouchSetsPercentAndCodeFiresNothing)
{
    std::string bar = solidPng("bar", 200, 10, Color4B(100, 100, 100, 255));
    std::string ball = solidPng("ball", 20, 20, Color4B(255, 255, 255, 255));
    UiStage stage;
    ui::Slider* s = ui::Slider::create(bar, ball);
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0, 0.5f));
    s->setPosition(Vec2(20, 100));
    stage.scene->addChild(s);
    std::vector<int> changes;
    s->addEventListener([&](Ref*, ui::Slider::EventType t) {
        if (t == ui::Slider::EventType::ON_PERCENTAGE_CHANGED) changes.push_back(s->getPercent());
    });
    s->setPercent(10);
    EXPECT_TRUE(changes.empty());
    stage.tap(Vec2(20 + 150, 100));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], 75);
    stage.drag(Vec2(170, 100), Vec2(400, 100), 0.1f); // past the end clamps
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(250);
    EXPECT_EQ(s->getPercent(), 100);

    // The progress bar fills the bar up to the value.
    ASSERT_TRUE(s->loadProgressBarTexture(solidPng("progress", 200, 10, Color4B(0, 220, 0, 255))));
    s->setPercent(50);
    stage.session.step(1);
    int y = kHeight - 100 + 3; // below the ball's centre line, inside the bar
    EXPECT_EQ(stage.session.pixel(20 + 50, y).g, 220);
    EXPECT_EQ(stage.session.pixel(20 + 150, y).g, 100);
}

} // namespace

namespace {

TEST(ImageView, SizeFollowsImageUntilOneIsSet)
{
    std::string png = uitest::solidPng("view", 40, 20, te::Color4B(1, 2, 3, 255));
    auto* v = te::ui::ImageView::create(png);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getContentSize(), te::Size(40, 20));
    v->setContentSize(te::Size(80, 60)); // stretched
    EXPECT_FLOAT_EQ(v->getVirtualRenderer()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(v->getVirtualRenderer()->getScaleY(), 3.f);
    v->setScale9Enabled(true); // laid out instead of stretched
    EXPECT_FLOAT_EQ(v->getVirtualRenderer()->getScaleY(), 1.f);
    EXPECT_EQ(v->getVirtualRenderer()->getPreferredSize(), te::Size(80, 60));
    EXPECT_FALSE(v->loadTexture("/nonexistent/image.png"));
    EXPECT_EQ(v->getContentSize(), te::Size(80, 60)) << "a failed load keeps the old image";

    auto* t = te::ui::Text::create("abc", "", 20);
    float w = t->getContentSize().width;
    t->setString("abcabc");
    EXPECT_GT(t->getContentSize().width, w * 1.5f) << "a text widget follows its label";
    t->setTextAreaSize(te::Size(300, 50));
    EXPECT_EQ(t->getContentSize(), te::Size(300, 50));
}

} // namespace
