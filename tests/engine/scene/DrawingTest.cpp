// Sections: sprite looks · draw order and visibility · draw nodes · batches ·
// filtering and texture updates · PNG reading · screenshots.
// What the headless window shows: sprites with texture rectangles, flips,
// tint and the grey effect, draw order and visibility, batches in one call,
// culling, filtering, PNG textures and screenshots.
#include "SceneTestSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

#include <filesystem>
#include <fstream>
#include <zlib.h>

using namespace te;
using test::Probe;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

// A sprite of a 20 × 10 texture, red on the left, blue on the right, centred
// at (50, 50) and scaled by 2: it covers window x 30..70, y 40..60.
Sprite* splitSprite()
{
    Sprite* s = Sprite::createWithTexture(test::splitTexture(20, 10, kRed, kBlue));
    s->setPosition(50, 50);
    s->setScale(2);
    return s;
}

struct SpriteLook
{
    const char* what;
    void (*setup)(Sprite*);
    Color4B left, right; // at window (38, 50) and (62, 50)
};

class SpriteLooks : public ::testing::TestWithParam<SpriteLook>
{
};

TEST_P(SpriteLooks, DrawAsSet)
{
    const SpriteLook& c = GetParam();
    test::SceneRig rig;
    Sprite* s = splitSprite();
    c.setup(s);
    rig.scene()->addChild(s);
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{38, 50, c.left}, {62, 50, c.right}, {20, 50, kBlack}}, 2,
                                    std::string("sprite_") + c.what));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteLooks,
    ::testing::Values(SpriteLook{"plain", [](Sprite*) {}, kRed, kBlue},
                      SpriteLook{"flipped", [](Sprite* s) { s->setFlippedX(true); }, kBlue, kRed},
                      SpriteLook{"rotated_half_turn", [](Sprite* s) { s->setRotation(180); }, kBlue, kRed},
                      SpriteLook{"texture_rect",
                                 [](Sprite* s) {
                                     s->setTextureRect(Rect(10, 0, 10, 10));
                                     s->setScaleX(4); // the content is 10 wide now
                                 },
                                 kBlue, kBlue},
                      SpriteLook{"tinted", [](Sprite* s) { s->setColor(Color3B(128, 0, 0)); },
                                 Color4B(128, 0, 0, 255), kBlack},
                      // g = 0.299 r + 0.587 g + 0.114 b: 76 for pure red, 29 for pure blue.
                      SpriteLook{"grey", [](Sprite* s) { s->setGreyEffect(true); }, Color4B(76, 76, 76, 255),
                                 Color4B(29, 29, 29, 255)},
                      SpriteLook{"half_opaque", [](Sprite* s) { s->setOpacity(128); },
                                 Color4B(128, 0, 0, 255), Color4B(0, 0, 128, 255)}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(SpriteTurns, QuarterTurnsAndVerticalFlipsKeepTheImageTheRightWayRound)
{
    // The split sprite (red left, blue right) turned a quarter clockwise has
    // red on top; three quarters, red below; flipped vertically as well as
    // turned half way round it is mirrored left to right only.
    struct Turn
    {
        float degrees;
        bool flipY;
        Probe a, b;
    };
    const Turn turns[] = {{90, false, {50, 35, kRed}, {50, 65, kBlue}},
                          {270, false, {50, 35, kBlue}, {50, 65, kRed}},
                          {180, true, {38, 50, kBlue}, {62, 50, kRed}},
                          {0, true, {38, 50, kRed}, {62, 50, kBlue}}};
    for (const Turn& t : turns) {
        test::SceneRig rig;
        Sprite* s = splitSprite();
        s->setRotation(t.degrees);
        s->setFlippedY(t.flipY);
        rig.scene()->addChild(s);
        rig.step();
        EXPECT_TRUE(test::matchesProbes(rig.frame(), {t.a, t.b}, 2, "turn_" + std::to_string(int(t.degrees))))
            << t.degrees << (t.flipY ? " flipped" : "");
    }
    // A texture green above blue, flipped vertically: blue above green.
    test::SceneRig rig;
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        uint8_t* p = &px[size_t(i) * 4];
        p[1] = i < 8 ? 255 : 0;
        p[2] = i < 8 ? 0 : 255;
        p[3] = 255;
    }
    Sprite* s = Sprite::createWithTexture(Texture::createFromRGBA(px.data(), 4, 4));
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(10);
    s->setFlippedY(true);
    rig.scene()->addChild(s);
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{20, 65, kBlue}, {20, 85, kGreen}}, 2, "flipped_y"));
}

TEST(DrawOrder, ZOrderAdditionAndNegativeZBelowTheParent)
{
    test::SceneRig rig;
    // Parent: red square 40..60; its z -1 child: green square around it;
    // its z 1 child: blue square in the middle.
    Sprite* parent = Sprite::createWithTexture(test::solidTexture(20, 20, kRed));
    parent->setPosition(50, 50);
    Sprite* below = Sprite::createWithTexture(test::solidTexture(40, 40, kGreen));
    below->setPosition(10, 10);
    Sprite* above = Sprite::createWithTexture(test::solidTexture(6, 6, kBlue));
    above->setPosition(10, 10);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    rig.scene()->addChild(parent);
    // Two siblings at equal z: the later addition is on top.
    ColorLayer* first = ColorLayer::create(Color4B(255, 255, 0, 255), 20, 20);
    ColorLayer* second = ColorLayer::create(kWhite, 20, 20);
    first->setPosition(120, 40);
    second->setPosition(130, 40);
    rig.scene()->addChild(first, 3);
    rig.scene()->addChild(second, 3);
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(),
                                    {{35, 50, kGreen},
                                     {43, 50, kRed},
                                     {50, 50, kBlue},
                                     {125, 50, {255, 255, 0, 255}},
                                     {135, 50, kWhite},
                                     {145, 50, kWhite}},
                                    2, "draw_order"));
}

TEST(DrawOrder, InvisibleSubtreesAndZeroOpacityDrawNothing)
{
    test::SceneRig rig;
    Node* holder = Node::create();
    holder->addChild(splitSprite());
    rig.scene()->addChild(holder);
    holder->setVisible(false);
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{38, 50, kBlack}, {62, 50, kBlack}}, 0, "invisible"));
    holder->setVisible(true);
    holder->setPosition(100, 0); // moved while hidden: must be drawn where it is now
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{138, 50, kRed}, {38, 50, kBlack}}, 2, "shown_again"));
}

TEST(DrawOrder, CascadingOpacityFadesTheWholeSubtreeOnScreen)
{
    test::SceneRig rig;
    ColorLayer* bg = ColorLayer::create(kWhite, 200, 100);
    Node* group = Node::create();
    group->setCascadeOpacityEnabled(true);
    group->addChild(ColorLayer::create(kBlack, 100, 100));
    rig.scene()->addChild(bg);
    rig.scene()->addChild(group);
    group->setOpacity(64);
    rig.step();
    // Black at a quarter over white.
    EXPECT_TRUE(
        test::matchesProbes(rig.frame(), {{50, 50, {191, 191, 191, 255}}, {150, 50, kWhite}}, 3, "cascade"));
}

TEST(DrawNodeShapes, SolidRectsDotsOutlinesAndTint)
{
    test::SceneRig rig;
    DrawNode* d = DrawNode::create(3); // lines 3 pixels wide
    d->drawSolidRect(Vec2(10, 10), Vec2(30, 30), Color4F(1, 0, 0, 1));
    d->drawDot(Vec2(60, 50), 10, Color4F(0, 1, 0, 1));
    d->drawRect(Vec2(100, 20), Vec2(180, 80), Color4F(1, 1, 1, 1));
    rig.scene()->addChild(d);
    rig.step();
    // Window y = 100 − world y.
    EXPECT_TRUE(test::matchesProbes(rig.frame(),
                                    {{20, 80, kRed},
                                     {35, 80, kBlack},
                                     {60, 50, kGreen},
                                     {60, 38, kBlack},
                                     {100, 50, kWhite},
                                     {140, 20, kWhite},
                                     {140, 50, kBlack}},
                                    0, "draw_node"));
    // The node's own colour and opacity tint what it drew.
    d->setColor(Color3B(128, 128, 128));
    d->clear();
    d->drawSolidRect(Vec2(0, 0), Vec2(200, 100), Color4F(1, 1, 1, 1));
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{100, 50, {128, 128, 128, 255}}}, 1, "draw_node_tint"));
}

// A 10 × 10 grid of 10-point cells in one batch, as the board draws.
SpriteBatch* gridBatch(Texture* t)
{
    SpriteBatch* batch = SpriteBatch::createWithTexture(t, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setAnchorPoint(Vec2(0, 0));
            s->setPosition(float(x * 10), float(y * 10));
            batch->addChild(s);
        }
    return batch;
}

TEST(SpriteBatchDrawing, OneCallCulledToTheWindowAndUpdatedInPlace)
{
    test::SceneRig rig;
    SpriteBatch* batch = gridBatch(test::solidTexture(10, 10, kGreen));
    rig.scene()->addChild(batch);
    rig.step();
    const Renderer::Stats& stats = Director::instance().getRenderer()->stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(batch->lastDrawnQuads(), 100u);
    EXPECT_TRUE(
        test::matchesProbes(rig.frame(), {{5, 5, kGreen}, {95, 95, kGreen}, {150, 50, kBlack}}, 0, "batch"));

    // Pushed half out of the window: the cells outside are not sent.
    batch->setPosition(150, 0);
    rig.step();
    EXPECT_EQ(batch->lastDrawnQuads(), 60u); // columns at 150..200 (the one on the edge counts)
    EXPECT_EQ(stats.culled, 40);

    // A child changed in place shows at once, and its z-order counts.
    batch->setPosition(0, 0);
    Sprite* first = static_cast<Sprite*>(batch->getChildren().front());
    first->setPosition(150, 50);
    first->setColor(Color3B(0, 128, 0));
    rig.step();
    // The cell from world (0..10, 0..10), window bottom-left, now at world (150, 50).
    EXPECT_TRUE(test::matchesProbes(
        rig.frame(), {{155, 45, {0, 128, 0, 255}}, {5, 95, kBlack}, {15, 95, kGreen}}, 0, "batch_changed"));
}

TEST(SpriteBatchDrawing, NeighbouringCellsLeaveNoSeamAtAnyScale)
{
    // At a fractional zoom every cell edge falls between pixels; neighbours must
    // still meet, as a board's filled cells do.
    for (float scale : {0.37f, 0.83f, 1.17f, 1.664f}) {
        test::SceneRig rig(200, 200);
        SpriteBatch* batch = gridBatch(test::solidTexture(10, 10, kGreen));
        batch->setScale(scale);
        batch->setPosition(0.3f, 0.6f);
        rig.scene()->addChild(batch);
        rig.step();
        const Image frame = rig.frame();
        const int covered = int(100 * scale) - 1;
        int gaps = 0;
        for (int y = frame.height - covered; y < frame.height - 1; ++y)
            for (int x = 1; x < covered && x < frame.width; ++x)
                if (frame.pixel(x, y)[1] != 255) ++gaps;
        EXPECT_EQ(gaps, 0) << "scale " << scale;
    }
}

TEST(SpriteBatchDrawing, BatchOpacityTintsEveryChildWithoutTouchingThem)
{
    test::SceneRig rig;
    SpriteBatch* batch = gridBatch(test::solidTexture(10, 10, kWhite));
    batch->setCascadeOpacityEnabled(true);
    rig.scene()->addChild(batch);
    batch->setOpacity(0);
    rig.step();
    EXPECT_EQ(batch->lastDrawnQuads(), 0u);
    batch->setOpacity(128);
    batch->setVisible(true);
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{50, 50, {128, 128, 128, 255}}}, 2, "batch_fade"));
    // Only sprites of the batch's texture are taken.
    Sprite* stranger = Sprite::createWithTexture(test::solidTexture(4, 4, kRed));
    batch->addChild(stranger);
    EXPECT_EQ(stranger->getParent(), nullptr);
}

TEST(SpriteBatchDrawing, SpritesAddedLaterKeepTheirOrder)
{
    test::SceneRig rig;
    Texture* t = test::solidTexture(10, 10, kWhite);
    SpriteBatch* batch = gridBatch(t);
    rig.scene()->addChild(batch);
    rig.step();
    auto tinted = [&](Color3B c, float x, int z) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, 0);
        s->setColor(c);
        batch->addChild(s, z);
    };
    tinted(Color3B(255, 0, 0), 0, 0);   // on top: sorts last
    tinted(Color3B(0, 0, 255), 10, -1); // under the grid
    rig.step();
    tinted(Color3B(0, 255, 0), 20, 0);
    rig.step();
    EXPECT_EQ(batch->lastDrawnQuads(), 103u);
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{5, 95, kRed}, {15, 95, kWhite}, {25, 95, kGreen}}, 0,
                                    "batch_added"));
}

TEST(SpriteBatchDrawing, SpritesLeavingABatchDrawOnTheirOwnAfterIt)
{
    test::SceneRig rig;
    RefPtr<SpriteBatch> batch = gridBatch(test::solidTexture(10, 10, kGreen));
    RefPtr<Sprite> first = static_cast<Sprite*>(batch->getChildren().front());
    rig.scene()->addChild(batch.get());
    batch->setCascadeOpacityEnabled(true);
    batch->setOpacity(0);
    rig.step();
    batch->removeAllChildrenWithCleanup(false);
    batch->removeFromParent();
    batch.reset(); // the batch dies before the sprite
    EXPECT_EQ(first->getBatch(), nullptr);
    EXPECT_EQ(first->getDisplayedOpacity(), 255);
    first->setPosition(150, 50);
    rig.scene()->addChild(first.get());
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{155, 45, kGreen}, {5, 95, kBlack}}, 0, "batch_left"));
}

TEST(TextureFiltering, NearestKeepsTexelsSharp)
{
    test::SceneRig rig;
    Texture* t = test::splitTexture(2, 1, kBlack, kWhite);
    t->setAliasTexParameters();
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(50, 50);
    rig.scene()->addChild(s);
    rig.step();
    Image f = rig.frame();
    for (int x = 0; x < 100; ++x) {
        int v = f.pixel(x, 75)[0];
        ASSERT_TRUE(v == 0 || v == 255) << "pixel " << x << " is " << v;
    }
    EXPECT_TRUE(test::matchesProbes(f, {{49, 75, kBlack}, {50, 75, kWhite}}, 0, "nearest"));
}

TEST(TextureUpdate, SubRectangleUpdatesShowOnTheNextFrame)
{
    test::SceneRig rig;
    Texture* t = test::solidTexture(10, 10, kBlack);
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(10);
    rig.scene()->addChild(s);
    rig.step();
    // A 2 × 2 white block at (0, 0) from the texture's top-left: window (0..20, 0..20).
    std::vector<uint8_t> block(2 * 2 * 4, 255);
    EXPECT_TRUE(t->updateWithData(block.data(), 0, 0, 2, 2));
    EXPECT_FALSE(t->updateWithData(block.data(), 20, 20, 2, 2)); // wholly outside
    EXPECT_TRUE(t->updateWithData(block.data(), 9, 9, 2, 2));    // clipped to one texel
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(),
                                    {{5, 5, kWhite}, {25, 5, kBlack}, {95, 95, kWhite}, {85, 85, kBlack}}, 0,
                                    "texture_update"));
}

TEST(TexturesFromFiles, PngThroughTheCacheAndDamagedFilesRefused)
{
    namespace fs = std::filesystem;
    std::string dir = test::artefactDir() + "/png-fixture";
    fs::create_directories(dir);
    Image img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(savePngFile(dir + "/ok.png", img, true));
    std::ofstream(dir + "/bad.png", std::ios::binary) << "\x89PNG\r\n\x1a\n-not-really-";

    TextureCache& cache = TextureCache::instance();
    Texture* t = cache.addImage(dir + "/ok.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(std::vector<uint8_t>(t->getImage().rgba.begin(), t->getImage().rgba.end()), img.rgba);
    EXPECT_EQ(cache.addImage(dir + "/ok.png"), t);
    cache.removeTextureForKey(dir + "/ok.png");
    EXPECT_EQ(cache.getTextureForKey(dir + "/ok.png"), nullptr);
    EXPECT_EQ(cache.addImage(dir + "/bad.png"), nullptr);
    EXPECT_EQ(cache.addImage(dir + "/missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(dir + "/missing.png"), nullptr);
    cache.removeAllTextures();
}

// A PNG whose header claims w × h, with valid chunk checksums and no pixels.
std::vector<uint8_t> forgedPng(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    uint8_t ihdr[17] = {'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i)
        ihdr[4 + i] = uint8_t(w >> (24 - 8 * i)), ihdr[8 + i] = uint8_t(h >> (24 - 8 * i));
    ihdr[12] = 8; // depth
    ihdr[13] = 6; // RGBA
    be(13);
    out.insert(out.end(), ihdr, ihdr + 17);
    be(uint32_t(crc32(0, ihdr, 17)));
    be(0);
    const uint8_t iend[4] = {'I', 'E', 'N', 'D'};
    out.insert(out.end(), iend, iend + 4);
    be(uint32_t(crc32(0, iend, 4)));
    return out;
}

TEST(PngReader, OversizedAndTruncatedImagesAreNotLoaded)
{
    Image out;
    // 16384 × 16384 passes the side limit but would be a gigabyte of pixels.
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{16384, 16384}, {20000, 1}, {0, 5}}) {
        std::vector<uint8_t> png = forgedPng(w, h);
        EXPECT_FALSE(decodePng(png.data(), png.size(), out)) << w << "x" << h;
        EXPECT_TRUE(out.empty());
    }
    // A real image cut short.
    Image small;
    small.width = small.height = 8;
    small.rgba.assign(8 * 8 * 4, 200);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(small, true, bytes));
    EXPECT_TRUE(decodePng(bytes.data(), bytes.size(), out));
    EXPECT_FALSE(decodePng(bytes.data(), bytes.size() / 2, out));
    EXPECT_EQ(Texture::createFromRGBA(nullptr, 5000, 5000), nullptr);
}

TEST(Screenshots, HeadlessFrameSavedAsRgbPng)
{
    test::SceneRig rig(80, 60);
    // Four quadrants; the screenshot must show them where the window does.
    const Color4B quad[4] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        ColorLayer* l = ColorLayer::create(quad[i], 40, 30);
        l->setPosition(float((i % 2) * 40), float((i / 2) * 30));
        rig.scene()->addChild(l);
    }
    DrawNode* d = DrawNode::create(2);
    d->drawLine(Vec2(0, 30), Vec2(80, 30), Color4F(0, 0, 0, 1));
    rig.scene()->addChild(d);
    rig.step();
    std::string path = test::artefactDir() + "/quadrants.png";
    ASSERT_TRUE(rig.session().saveScreenshot(path));

    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2) << "colour type RGB, no alpha";
    Image shot;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), shot));

    Image expected;
    expected.width = 80;
    expected.height = 60;
    expected.rgba.resize(80 * 60 * 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // Window rows run downwards; the design's y runs upwards.
            Color4B c = quad[(x >= 40 ? 1 : 0) + (y < 30 ? 2 : 0)];
            if (y == 29 || y == 30) c = kBlack;
            uint8_t* p = expected.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    std::vector<Probe> probes{
        {10, 50, kRed}, {70, 50, kGreen}, {10, 10, kBlue}, {70, 10, kWhite}, {40, 30, kBlack}};
    EXPECT_TRUE(test::matchesProbes(shot, probes, 2, "screenshot", &expected));
}

} // namespace
