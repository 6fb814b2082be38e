// Swapping the image of every sprite kind for one of another size, as the
// palette and the tool bar swap icons: what is drawn afterwards is measured
// in the frame, not read back from the node.
#include "UiStage.h"

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Slider.h"

#include <functional>
#include <vector>

namespace {

using namespace te;
using namespace uitest;

Texture* solidTexture(int w, int h, Color4B c)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture::createFromRGBA(px.data(), w, h);
}

// The box of pixels whose red channel is lit, in window pixels.
struct Box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    float centreX() const { return (left + right + 1) * 0.5f; }
    float centreY() const { return (top + bottom + 1) * 0.5f; }
};

Box redBox(UiStage& stage)
{
    stage.session.step(1);
    Image frame;
    EXPECT_TRUE(stage.session.readPixels(frame));
    Box b;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.pixel(x, y)[0] > 128) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

constexpr Vec2 kCentre(120, 160);

TEST(ImageSwap, EverySpriteKindShowsTheNewImageAtItsOwnSizeOrItsStretch)
{
    // Each kind starts on a 30 × 30 green image (or frame), then gets a
    // 60 × 20 red texture or frame; the red that is drawn is measured.
    struct Case
    {
        const char* kind;
        std::function<Node*(Texture* old, SpriteFrame* oldFrame)> make;
        // Puts `next` in the way an icon swap does.
        std::function<void(Node*, Texture* next, SpriteFrame* nextFrame)> swap;
        int width, height; // red drawn afterwards
    };
    auto toSprite = [](Node* n) { return static_cast<Sprite*>(n); };
    auto swapTexture = [=](Node* n, Texture* t, SpriteFrame*) { toSprite(n)->setTexture(t); };
    auto swapFrame = [=](Node* n, Texture*, SpriteFrame* f) { toSprite(n)->setSpriteFrame(f); };
    auto nineSlice = [](bool on) {
        return [on](Texture* old, SpriteFrame*) -> Node* {
            ui::Scale9Sprite* s = ui::Scale9Sprite::create();
            s->setTexture(old);
            s->setScale9Enabled(on);
            if (on) s->setPreferredSize(Size(200, 80));
            return s;
        };
    };
    auto button = [](bool nine, bool ownSize) {
        return [nine, ownSize](Texture* old, SpriteFrame*) -> Node* {
            ui::Button* b = ui::Button::create();
            b->getRendererNormal()->setTexture(old);
            if (nine) b->setScale9Enabled(true);
            if (ownSize) b->setContentSize(Size(200, 80));
            return b;
        };
    };
    auto buttonLook = [](Node* n, Texture* t, SpriteFrame* f) {
        ui::Scale9Sprite* look = static_cast<ui::Button*>(n)->getRendererNormal();
        f ? look->setSpriteFrame(f) : look->setTexture(t);
    };
    auto imageView = [](bool nine, bool ownSize) {
        return [nine, ownSize](Texture* old, SpriteFrame*) -> Node* {
            ui::ImageView* v = ui::ImageView::create();
            v->getVirtualRenderer()->setTexture(old);
            if (nine) v->setScale9Enabled(true);
            if (ownSize) v->setContentSize(Size(200, 80));
            return v;
        };
    };
    auto viewLook = [](Node* n, Texture* t, SpriteFrame*) {
        static_cast<ui::ImageView*>(n)->getVirtualRenderer()->setTexture(t);
    };
    const Case cases[] = {
        {"sprite", [](Texture* old, SpriteFrame*) -> Node* { return Sprite::createWithTexture(old); },
         swapTexture, 60, 20},
        {"sprite on a rectangle",
         [](Texture* old, SpriteFrame*) -> Node* {
             return Sprite::createWithTexture(old, Rect(0, 0, 10, 10));
         },
         swapTexture, 60, 20},
        {"sprite on a trimmed frame, given a texture",
         [](Texture*, SpriteFrame* oldFrame) -> Node* { return Sprite::createWithSpriteFrame(oldFrame); },
         swapTexture, 60, 20},
        {"sprite, frame for frame",
         [](Texture*, SpriteFrame* oldFrame) -> Node* { return Sprite::createWithSpriteFrame(oldFrame); },
         swapFrame, 60, 20},
        {"scale9 sprite, plain", nineSlice(false), swapTexture, 60, 20},
        {"scale9 sprite, nine-slice", nineSlice(true), swapTexture, 200, 80},
        {"scale9 sprite, nine-slice given a frame", nineSlice(true), swapFrame, 200, 80},
        {"button fitting its image", button(false, false), buttonLook, 60, 20},
        {"button of its own size", button(false, true), buttonLook, 200, 80},
        {"nine-slice button", button(true, true), buttonLook, 200, 80},
        {"image view fitting its image", imageView(false, false), viewLook, 60, 20},
        {"image view of its own size", imageView(false, true), viewLook, 200, 80},
        {"nine-slice image view", imageView(true, true), viewLook, 200, 80},
    };
    for (const Case& c : cases) {
        UiStage stage;
        // Held here: the swap comes after frames that drain the autorelease pool.
        RefPtr<Texture> green = solidTexture(30, 30, Color4B(0, 200, 0, 255));
        RefPtr<Texture> red = solidTexture(60, 20, Color4B(230, 0, 0, 255));
        // Frames of a padded atlas: a trimmed 20 × 20 green one of 30 × 30,
        // a red 60 × 20 one that starts away from the corner.
        RefPtr<SpriteFrame> greenFrame =
            SpriteFrame::create(solidTexture(64, 64, Color4B(0, 200, 0, 255)), Rect(4, 4, 20, 20), false,
                                Vec2(2, -2), Size(30, 30));
        RefPtr<SpriteFrame> redFrame = SpriteFrame::create(solidTexture(80, 40, Color4B(230, 0, 0, 255)),
                                                           Rect(10, 10, 60, 20), false, Vec2(), Size(60, 20));
        Node* n = c.make(green.get(), greenFrame.get());
        ASSERT_NE(n, nullptr) << c.kind;
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(kCentre);
        stage.scene->addChild(n);
        EXPECT_LT(redBox(stage).right, 0) << c.kind << ": red before the swap";

        c.swap(n, red.get(), redFrame.get());
        Box b = redBox(stage);
        EXPECT_NEAR(b.width(), c.width, 1) << c.kind;
        EXPECT_NEAR(b.height(), c.height, 1) << c.kind;
        // What touches and layouts see is what is drawn.
        EXPECT_EQ(n->getContentSize(), Size(float(c.width), float(c.height))) << c.kind;
        // Still centred where it was placed: the anchor follows the new size.
        EXPECT_NEAR(b.centreX(), kCentre.x, 1) << c.kind;
        EXPECT_NEAR(b.centreY(), float(kHeight) - kCentre.y, 1) << c.kind;
    }
}

TEST(ImageSwap, APlainSpriteKeepsItsRectangleOfASameSizeSheet)
{
    UiStage stage;
    Texture* sheetA = solidTexture(30, 30, Color4B(0, 200, 0, 255));
    RefPtr<Texture> sheetB = solidTexture(30, 30, Color4B(230, 0, 0, 255));
    Sprite* s = Sprite::createWithTexture(sheetA, Rect(0, 0, 10, 6));
    s->setPosition(kCentre);
    stage.scene->addChild(s);
    s->setTexture(sheetB.get());
    Box b = redBox(stage);
    EXPECT_NEAR(b.width(), 10, 1);
    EXPECT_NEAR(b.height(), 6, 1);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 6));
}

TEST(ImageSwap, ASliderTakesNewBarAndProgressImages)
{
    UiStage stage;
    ui::Slider* slider = ui::Slider::create();
    slider->getBarRenderer()->setTexture(solidTexture(30, 10, Color4B(0, 200, 0, 255)));
    slider->getProgressBarRenderer()->setTexture(solidTexture(30, 10, Color4B(0, 0, 200, 255)));
    slider->setPercent(50);
    slider->setPosition(kCentre);
    stage.scene->addChild(slider);
    // The bar becomes a red 60 × 20 image: the slider takes its size.
    slider->getBarRenderer()->setTexture(solidTexture(60, 20, Color4B(230, 0, 0, 255)));
    EXPECT_EQ(slider->getContentSize(), Size(60, 20));
    // A progress image of another size still fills half the slider's width.
    slider->getProgressBarRenderer()->setTexture(solidTexture(90, 40, Color4B(230, 0, 230, 255)));
    stage.session.step(1);
    Image frame;
    ASSERT_TRUE(stage.session.readPixels(frame));
    int blueRun = 0;
    const int row = kHeight - int(kCentre.y);
    for (int x = 0; x < frame.width; ++x) blueRun += frame.pixel(x, row)[2] > 128;
    EXPECT_NEAR(blueRun, 30, 1);
}

} // namespace
