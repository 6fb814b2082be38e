// A cell layer drawn smaller than its grid leaves out the cells that round to
// no pixel in the software renderer; the frame must be the one every cell
// makes, and the quads fewer.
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

} // namespace
