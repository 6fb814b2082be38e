// Copies that cross the window's edge are clipped before SDL sees them; what
// shows must be exactly what SDL draws of the whole copy. Each case draws one
// quad through the renderer and the same copy straight through SDL on the
// same window, and compares every pixel.
#include "SceneTestSupport.h"

#include "engine/render/Renderer.h"

#include <cmath>

using namespace te;

namespace {

constexpr int kWinW = 200, kWinH = 100;

// Texels of every colour and alpha, so a texel taken from the wrong column or
// row shows, and blending is exercised.
Texture* noiseTexture(int w, int h)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    uint32_t seed = 99;
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = uint8_t(seed >> 24);
    }
    for (size_t i = 3; i < px.size(); i += 32) px[i] = 255;
    Texture* t = Texture::createFromRGBA(px.data(), w, h);
    t->setAliasTexParameters();
    return t;
}

struct Copy
{
    const char* what;
    float x0, y0, x1, y1; // window pixels, y down
    int tw, th;           // texture size; the whole texture is copied
    Color4B tint;
    bool grey = false;
    float turn = 0;            // degrees about the quad's centre
    SDL_Rect clip{0, 0, 0, 0}; // the renderer's clip rectangle, when w > 0
};

// Corners bottom-left, bottom-right, top-right, top-left, turned about the centre.
void corners(const Copy& c, SDL_Vertex v[4])
{
    const float xs[4] = {c.x0, c.x1, c.x1, c.x0}, ys[4] = {c.y1, c.y1, c.y0, c.y0};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    const float cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
    const float a = c.turn * float(M_PI) / 180, ca = std::cos(a), sa = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        v[i].position = c.turn == 0 ? SDL_FPoint{xs[i], ys[i]}
                                    : SDL_FPoint{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca};
        v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
        v[i].color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    }
}

// What SDL draws of the whole copy: one scaled copy with the tint as the
// texture's modulation, or the two triangles of a turned quad.
void drawWithSdl(SDL_Renderer* sdl, SDL_Texture* t, const Copy& c)
{
    if (c.turn != 0) {
        SDL_Vertex v[4];
        corners(c, v);
        const int order[6] = {3, 2, 1, 3, 1, 0};
        SDL_RenderGeometry(sdl, t, v, 4, order, 6);
        return;
    }
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    const SDL_Rect src{0, 0, c.tw, c.th};
    const float x0 = std::round(c.x0), x1 = std::round(c.x1), y0 = std::round(c.y0), y1 = std::round(c.y1);
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopyF(sdl, t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

Image drawOnce(test::SceneRig& rig, const Copy& c, Texture* texture, bool throughRenderer)
{
    Renderer& r = *Director::instance().getRenderer();
    r.beginFrame(Color4B(30, 60, 90, 255));
    SDL_Renderer* sdl = r.sdl();
    if (c.clip.w > 0) SDL_RenderSetClipRect(sdl, &c.clip);
    if (throughRenderer) {
        SDL_Vertex v[4];
        corners(c, v);
        r.drawQuad(texture, c.grey, BlendMode::Normal, v);
        r.flush();
    } else {
        SDL_Texture* t = texture->sdlTexture(sdl, c.grey);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        drawWithSdl(sdl, t, c);
    }
    Image image;
    std::vector<uint8_t> rgba;
    r.readPixels(image.rgba, image.width, image.height);
    SDL_RenderSetClipRect(sdl, nullptr);
    return image;
}

TEST(ClippedCopies, CrossingTheEdgeDrawsWhatSdlDrawsOfTheWholeCopy)
{
    const Color4B plain(255, 255, 255, 255), tinted(200, 120, 255, 170);
    const Copy cases[] = {
        {"inside", 20, 10, 150, 90, 13, 7, plain},
        {"left_edge", -57.3f, 5, 61.6f, 80.2f, 13, 7, plain},
        {"right_edge", 150.4f, -3, 263, 40, 11, 9, tinted},
        {"top_edge", 30, -41.5f, 97, 33, 7, 13, plain},
        {"bottom_edge", 12, 70, 90.7f, 177.1f, 9, 5, tinted},
        {"corner", -33, -29, 41, 37, 5, 5, plain},
        {"over_every_edge", -3100.5f, -1800.25f, 2900, 1650.75f, 64, 37, tinted},
        {"shrunk_across_an_edge", -60, 20, 25, 36, 91, 40, plain},
        {"one_texel", -10, -10, 30, 50, 1, 1, tinted},
        {"grey", -70, -20, 90, 60, 17, 6, plain, true},
        {"clip_rectangle", -80, -30, 150, 140, 23, 19, tinted, false, 0, {15, 12, 120, 61}},
        {"wholly_outside", -300, 10, -10, 90, 13, 7, plain},
        {"turned", -40, -30, 120, 90, 13, 7, tinted, false, 30},
    };
    test::SceneRig rig(kWinW, kWinH);
    for (const Copy& c : cases) {
        RefPtr<Texture> texture(noiseTexture(c.tw, c.th));
        const Image sdl = drawOnce(rig, c, texture.get(), false);
        const Image ours = drawOnce(rig, c, texture.get(), true);
        ASSERT_EQ(ours.width, kWinW);
        std::vector<test::Probe> every;
        for (int y = 0; y < sdl.height; ++y)
            for (int x = 0; x < sdl.width; ++x) {
                const uint8_t* p = sdl.pixel(x, y);
                every.push_back({x, y, Color4B(p[0], p[1], p[2], p[3])});
            }
        EXPECT_TRUE(test::matchesProbes(ours, every, 0, std::string("clipped_copy_") + c.what, &sdl))
            << c.what;
    }
}

} // namespace
