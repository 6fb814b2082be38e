// A cell layer leaves out the cells that cannot show: those that round to no
// pixel in the software renderer, those under an opaque tile drawn after it.
// The frame must be the one every cell makes, and the quads fewer.
#include "board/CellLayer.h"

#include "engine/backend/Application.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

te::Texture* NoiseTexture(int w, int h, uint32_t seed)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = uint8_t(seed >> 24);
    }
    for (size_t i = 3; i < px.size(); i += 12) px[i] = 255;
    return te::Texture::createFromRGBA(px.data(), w, h);
}

struct Case
{
    const char* what;
    float scale; // pixels per point
    float x, y;  // where the layer's lower-left corner lands, window pixels
    bool twoLooks;
    bool dropsSome;
};

TEST(CellLayerDrawing, CellsThatRoundToNoPixelAreLeftOutAndTheFrameIsTheSame)
{
    const Case cases[] = {
        {"far_below_a_pixel", 0.0123f, 3.4f, 115.2f, false, true},
        {"near_a_pixel", 0.0161f, 0.5f, 118.7f, false, true},
        {"two_looks", 0.0123f, 3.4f, 115.2f, true, true},
        {"whole_pixels", 0.06f, 1.0f, 119.0f, false, false},
    };
    te::HeadlessSession session(200, 120);
    ASSERT_TRUE(session.ok());
    te::Director::instance().runWithScene(te::Scene::create());
    session.step();
    te::Renderer& r = *te::Director::instance().getRenderer();
    te::RefPtr<te::Texture> texture(NoiseTexture(kCellSize, kCellSize, 5));
    for (const Case& c : cases) {
        te::RefPtr<CellLayer> layer(CellLayer::create(texture.get(), 300, 180));
        ASSERT_TRUE(layer);
        layer->AddWholeTextureLook();
        if (c.twoLooks) layer->AddLook(te::Rect(0, 0, 20, 20), false, te::Rect(15, 15, 20, 20));
        for (int key = 0; key < 300 * 180; ++key)
            if (key % 7 != 3)
                layer->SetCell(key, c.twoLooks ? key % 2 : 0,
                               te::Color4B(uint8_t(key * 37), uint8_t(key * 11), 200, key % 5 ? 255 : 120));
        const te::AffineTransform t{c.scale, 0, 0, -c.scale, c.x, c.y};
        te::Image frames[2];
        size_t quads[2];
        for (int every = 0; every < 2; ++every) {
            r.beginFrame(te::Color4B(20, 40, 60, 255));
            quads[every] = layer->BuildQuads(t, r.clipRect(), every == 0);
            r.drawQuadRun(texture.get(), false, te::BlendMode::Normal, layer->Quads().data(),
                          int(quads[every]));
            r.readPixels(frames[every].rgba, frames[every].width, frames[every].height);
        }
        EXPECT_EQ(frames[0].rgba, frames[1].rgba) << c.what;
        if (c.dropsSome)
            EXPECT_LT(quads[0], quads[1]) << c.what;
        else
            EXPECT_EQ(quads[0], quads[1]) << c.what;
    }
    te::Director::instance().reset();
    te::AutoreleasePool::instance().drain();
}

te::Texture* SolidTexture(int w, int h, bool hole)
{
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    if (hole) px[(size_t(h / 2) * w + 3) * 4 + 3] = 0;
    return te::Texture::createFromRGBA(px.data(), w, h);
}

struct Cover
{
    const char* what;
    float scale, x, y; // the board's scale and where its lower-left corner lands (window pixels)
    float turn;        // degrees
    bool holeInTile;   // one clear texel in the tile texture
    float tileEdge;    // the tile look's side; a cell is kCellSize
    uint8_t coverOpacity;
    bool hides;
};

// A number layer covered by a tile layer drawn after it leaves out the
// numbers under opaque tiles, and only those: the frame is the one with every
// number drawn.
TEST(CellLayerDrawing, NumbersUnderOpaqueTilesAreLeftOutAndTheFrameIsTheSame)
{
    const float cell = float(kCellSize);
    const Cover cases[] = {
        {"half_zoom", 0.5f, 3.0f, 118.0f, 0, false, cell, 255, true},
        {"fractional_scale", 0.1683f, 2.3f, 119.4f, 0, false, cell, 255, true},
        {"below_a_pixel", 0.0123f, 0.4f, 117.6f, 0, false, cell, 255, true},
        {"turned", 0.5f, 60.0f, 60.0f, 12, false, cell, 255, false},
        {"tile_with_a_hole", 0.5f, 3.0f, 118.0f, 0, true, cell, 255, false},
        {"tile_smaller_than_a_number", 0.5f, 3.0f, 118.0f, 0, false, 20, 255, false},
        {"tiles_faded", 0.5f, 3.0f, 118.0f, 0, false, cell, 200, false},
    };
    te::HeadlessSession session(200, 120);
    ASSERT_TRUE(session.ok());
    te::Scene* scene = te::Scene::create();
    te::Director::instance().runWithScene(scene);
    session.step();
    te::RefPtr<te::Texture> glyphs(NoiseTexture(40, 20, 9));
    for (const Cover& c : cases) {
        te::RefPtr<te::Texture> tileTexture(SolidTexture(kCellSize, kCellSize, c.holeInTile));
        te::Node* board = te::Node::create();
        board->setAnchorPoint(te::Vec2(0, 0));
        board->setScale(c.scale);
        board->setRotation(c.turn);
        board->setPosition(te::Vec2(c.x, 120 - c.y));
        scene->addChild(board);
        const int cols = 300, rows = 180;
        CellLayer* numbers = CellLayer::create(glyphs.get(), cols, rows);
        CellLayer* tiles = CellLayer::create(tileTexture.get(), cols, rows);
        ASSERT_TRUE(numbers && tiles);
        const int look = numbers->AddLook(te::Rect(0, 0, 40, 20), false, te::Rect(5, 15, 40, 20));
        const int tile = tiles->AddLook(te::Rect(0, 0, float(kCellSize), float(kCellSize)), false,
                                        te::Rect(0, 0, c.tileEdge, c.tileEdge));
        for (int key = 0; key < cols * rows; ++key) {
            numbers->SetCell(key, look, te::Color4B(255, 255, 255, 255));
            // Right fills are opaque, wrong ones show the number through.
            if (key % 3 == 0) tiles->SetCell(key, tile, te::Color4B(uint8_t(key * 7), 90, 30, 255));
            if (key % 3 == 1 && key % 2 == 0) tiles->SetCell(key, tile, te::Color4B(200, 10, 90, 100));
        }
        tiles->setOpacity(c.coverOpacity);
        board->addChild(numbers);
        board->addChild(tiles);
        te::Image frames[2];
        size_t quads[2];
        for (int covered = 0; covered < 2; ++covered) {
            numbers->SetCoveredBy(covered ? tiles : nullptr);
            session.step();
            session.readPixels(frames[covered]);
            quads[covered] = numbers->Quads().size() / 4;
        }
        EXPECT_EQ(frames[0].rgba, frames[1].rgba) << c.what;
        if (c.hides)
            EXPECT_LT(quads[1], quads[0]) << c.what;
        else
            EXPECT_EQ(quads[1], quads[0]) << c.what;
        board->removeFromParent();
    }
    te::Director::instance().reset();
    te::AutoreleasePool::instance().drain();
}

} // namespace
