// The headless renderer draws copies and fills into the window's pixels
// itself; every pixel, alpha included, must be what SDL's software renderer
// draws of the same call. Each case is drawn both ways over the same
// translucent noise and the two frames compared whole.
#include "SceneTestSupport.h"

#include "engine/render/Renderer.h"

#include <cmath>

using namespace te;

namespace {

constexpr int kWinW = 160, kWinH = 90;

// Texels of every colour and alpha, some opaque, some clear; a blocky one
// has runs of opaque and of clear texels between the noise, as a glyph or a
// tile has.
// A solid one is one colour all over, as a board's tile is.
Texture* noiseTexture(int w, int h, uint32_t seed, bool nearest, bool blocky = false,
                      Color4B solid = Color4B(0, 0, 0, 0))
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = uint8_t(seed >> 24);
    }
    for (size_t i = 31; i < px.size(); i += 28) px[i] = 255;
    for (size_t i = 15; i < px.size(); i += 36) px[i] = 0;
    if (blocky)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int band = (x / 6 + y / 5) % 3;
                if (band < 2) px[(size_t(y) * w + x) * 4 + 3] = band == 0 ? 255 : 0;
            }
    if (solid.a > 0)
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = solid.r;
            px[i + 1] = solid.g;
            px[i + 2] = solid.b;
            px[i + 3] = solid.a;
        }
    Texture* t = Texture::createFromRGBA(px.data(), w, h);
    t->setFilter(nearest ? TextureFilter::Nearest : TextureFilter::Linear);
    return t;
}

// Clears to noise of every alpha, copied as it is, so blends meet all kinds of pixels.
void drawBackground(SDL_Renderer* sdl, Texture* noise)
{
    SDL_Texture* t = noise->sdlTexture(sdl, false);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, t, nullptr, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

Image readFrame(Renderer& r)
{
    Image image;
    r.readPixels(image.rgba, image.width, image.height);
    return image;
}

::testing::AssertionResult sameFrames(const Image& ours, const Image& sdl, const std::string& name)
{
    size_t differ = 0;
    for (size_t i = 0; i < ours.rgba.size() && i < sdl.rgba.size(); ++i)
        differ += ours.rgba[i] != sdl.rgba[i];
    if (differ == 0 && ours.rgba.size() == sdl.rgba.size()) return ::testing::AssertionSuccess();
    std::vector<test::Probe> every;
    for (int y = 0; y < sdl.height; ++y)
        for (int x = 0; x < sdl.width; ++x) {
            const uint8_t* p = sdl.pixel(x, y);
            every.push_back({x, y, Color4B(p[0], p[1], p[2], p[3])});
        }
    (void)test::matchesProbes(ours, every, 0, name, &sdl);
    return ::testing::AssertionFailure() << differ << " bytes differ";
}

struct Copy
{
    const char* what;
    float x0, y0, x1, y1; // window pixels, y down
    int tw, th;           // texture size; the whole texture is copied
    bool nearest;
    Color4B tint;
    bool grey = false;
    SDL_Rect clip{0, 0, 0, 0}; // the renderer's clip rectangle, when w > 0
    bool blocky = false;
    Color4B solid{0, 0, 0, 0}; // every texel this colour, when its alpha is not 0
};

TEST(SoftwareDraw, CopiesAreWhatSdlDraws)
{
    const Color4B plain(255, 255, 255, 255), tinted(200, 120, 255, 170), faded(255, 255, 255, 99);
    const Color4B coloured(200, 120, 35, 255);
    const SDL_Rect clip{17, 9, 101, 57}, none{0, 0, 0, 0};
    const Copy cases[] = {
        {"unscaled", 20, 10, 33, 17, 13, 7, true, plain},
        {"unscaled_tinted", 50, 30, 73, 49, 23, 19, false, tinted},
        {"unscaled_faded", 3, 3, 43, 33, 40, 30, true, faded},
        {"unscaled_over_the_edge", -7, 70, 33, 100, 40, 30, false, plain},
        {"unscaled_clipped", 5, 5, 45, 35, 40, 30, true, tinted, false, clip},
        {"nearest_up", 10, 10, 150.4f, 80.2f, 13, 7, true, plain},
        {"nearest_down", 12, 8, 40, 30, 91, 40, true, tinted},
        {"nearest_faded", 30.5f, 20.5f, 90, 70, 9, 5, true, faded},
        {"nearest_clip_edges", 3.3f, 1, 150, 88, 11, 9, true, tinted, false, clip},
        {"nearest_over_the_edge", -40, -20, 120, 70, 17, 6, true, tinted},
        {"linear_up", 10, 10, 150.4f, 80.2f, 13, 7, false, plain},
        {"linear_down", 12, 8, 40, 30, 91, 40, false, plain},
        {"linear_tinted", 20, 15, 101, 77, 25, 25, false, tinted},
        {"linear_faded", 20, 15, 44, 39, 50, 50, false, faded},
        {"linear_clip_edges", 3.3f, 1, 150, 88, 11, 9, false, tinted, false, clip},
        {"linear_over_the_edge", -40, -20, 120, 70, 17, 6, false, plain},
        {"linear_grey", 5, 5, 155, 85, 30, 20, false, tinted, true},
        {"nearest_grey_over_the_edge", 100, 40, 190, 130, 30, 20, true, plain, true},
        {"one_texel", 40, 20, 70, 60, 1, 1, false, tinted},
        {"one_texel_nearest", 40, 20, 42, 80, 1, 1, true, faded},
        {"one_texel_nearest_plain", 40, 20, 142, 22, 1, 1, true, plain},
        {"one_texel_over_the_edge", -40, 20, 42, 80, 1, 1, true, tinted},
        {"one_texel_over_the_edge_plain", -40, 20, 42, 80, 1, 1, true, plain},
        {"one_texel_line", 70, 3, 71, 86, 1, 1, true, tinted},
        {"one_texel_line_over_the_edge_plain", 90, -10, 93, 97, 1, 1, true, plain},
        {"blocky_unscaled", 7, 6, 147, 86, 140, 80, true, plain, false, none, true},
        {"blocky_unscaled_coloured", 3, 2, 127, 62, 124, 60, false, coloured, false, none, true},
        {"blocky_unscaled_faded", 5, 5, 125, 65, 120, 60, true, faded, false, none, true},
        {"blocky_nearest_coloured", 10, 10, 150.4f, 80.2f, 37, 19, true, coloured, false, none, true},
        {"blocky_nearest_tinted", 10, 10, 150.4f, 80.2f, 37, 19, true, tinted, false, none, true},
        {"blocky_nearest_over_the_edge", -40, -20, 190, 120, 43, 29, true, plain, false, none, true},
        {"blocky_nearest_over_the_edge_coloured", -40, -20, 190, 120, 43, 29, true, coloured, false, none,
         true},
        {"blocky_linear_up", 10, 10, 150.4f, 80.2f, 37, 19, false, plain, false, none, true},
        {"blocky_linear_coloured", 3.3f, 1, 150, 88, 50, 50, false, coloured, false, clip, true},
        {"blocky_linear_over_the_edge_coloured", -40, -20, 190, 120, 43, 29, false, coloured, false, none,
         true},
        {"blocky_linear_grey", 5, 5, 155, 85, 60, 40, false, coloured, true, none, true},
        {"solid_linear_down_coloured", 10.4f, 7, 35.6f, 32, 50, 50, false, coloured, false, none, false,
         plain},
        {"solid_linear_up_faded", 20, 15, 101, 77, 25, 25, false, faded, false, none, false, plain},
        {"solid_translucent_tinted_clipped", 3.3f, 1, 60.5f, 88, 50, 50, false, tinted, false, clip, false,
         Color4B(90, 200, 40, 130)},
        {"solid_linear_over_the_edge_coloured", -13, 60, 21.5f, 97, 50, 50, false, coloured, false, none,
         false, plain},
        {"solid_translucent_over_the_edge", 140, -20, 171, 30, 50, 50, false, plain, false, none, false,
         Color4B(90, 200, 40, 130)},
    };
    test::SceneRig rig(kWinW, kWinH);
    Renderer& r = *Director::instance().getRenderer();
    SDL_Renderer* sdl = r.sdl();
    RefPtr<Texture> background(noiseTexture(kWinW, kWinH, 7, true));
    // Crosses every case's copy somewhere, edges at odd places.
    const SDL_Rect shown{23, 13, 97, 51};
    for (const Copy& c : cases) {
        RefPtr<Texture> texture(noiseTexture(c.tw, c.th, 99, c.nearest, c.blocky, c.solid));
        // 0: ours, 1: SDL's, 2: ours with a shown area, 3: the background alone.
        Image frames[4];
        for (int sdlOnly = 0; sdlOnly < 4; ++sdlOnly) {
            r.beginFrame(Color4B(0, 0, 0, 0));
            drawBackground(sdl, background.get());
            if (c.clip.w > 0) SDL_RenderSetClipRect(sdl, &c.clip);
            if (sdlOnly == 2) r.setShownArea(&shown);
            if (sdlOnly == 3) {
            } else if (sdlOnly == 1) {
                SDL_Texture* t = texture->sdlTexture(sdl, c.grey);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(t, c.tint.a);
                const SDL_Rect src{0, 0, c.tw, c.th};
                const float x0 = std::round(c.x0), x1 = std::round(c.x1), y0 = std::round(c.y0),
                            y1 = std::round(c.y1);
                const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
                SDL_RenderCopyF(sdl, t, &src, &dst);
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
            } else {
                const SDL_Color tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
                const SDL_Vertex v[4] = {{{c.x0, c.y1}, tint, {0, 1}},
                                         {{c.x1, c.y1}, tint, {1, 1}},
                                         {{c.x1, c.y0}, tint, {1, 0}},
                                         {{c.x0, c.y0}, tint, {0, 0}}};
                r.drawQuad(texture.get(), c.grey, BlendMode::Normal, v);
                r.flush();
            }
            r.setShownArea(nullptr);
            frames[sdlOnly] = readFrame(r);
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        EXPECT_TRUE(sameFrames(frames[0], frames[1], std::string("software_copy_") + c.what)) << c.what;
        // Inside the shown area the copy is SDL's, outside it nothing is drawn.
        Image expected = frames[1];
        for (int y = 0; y < kWinH; ++y)
            for (int x = 0; x < kWinW; ++x) {
                const bool inside =
                    x >= shown.x && x < shown.x + shown.w && y >= shown.y && y < shown.y + shown.h;
                if (!inside)
                    std::copy(frames[3].pixel(x, y), frames[3].pixel(x, y) + 4, expected.pixel(x, y));
            }
        EXPECT_TRUE(sameFrames(frames[2], expected, std::string("software_copy_shown_") + c.what)) << c.what;
    }
}

// The scaled copies of a texture are kept from frame to frame: new pixels in
// it, or another texture where it was, must draw as SDL draws them.
TEST(SoftwareDraw, KeptScaledCopiesFollowTheirTexturesPixels)
{
    test::SceneRig rig(kWinW, kWinH);
    Renderer& r = *Director::instance().getRenderer();
    SDL_Renderer* sdl = r.sdl();
    RefPtr<Texture> background(noiseTexture(kWinW, kWinH, 3, true));
    RefPtr<Texture> later(noiseTexture(25, 25, 5, false));
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{10, 80}, white, {0, 1}},
                             {{59, 80}, white, {1, 1}},
                             {{59, 31}, white, {1, 0}},
                             {{10, 31}, white, {0, 0}}};
    const auto ours = [&](Texture* t) {
        r.beginFrame(Color4B(0, 0, 0, 0));
        drawBackground(sdl, background.get());
        r.drawQuad(t, false, BlendMode::Normal, v);
        r.flush();
        Image frame = readFrame(r);
        r.endFrame();
        return frame;
    };
    const auto sdls = [&](Texture* t) {
        r.beginFrame(Color4B(0, 0, 0, 0));
        drawBackground(sdl, background.get());
        SDL_Texture* st = t->sdlTexture(sdl, false);
        SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
        const SDL_FRect dst{10, 31, 49, 49};
        SDL_RenderCopyF(sdl, st, nullptr, &dst);
        return readFrame(r);
    };
    for (int step = 0; step < 2; ++step) {
        RefPtr<Texture> texture(noiseTexture(25, 25, 99, false));
        ours(texture.get());
        if (step == 0) {
            texture->updateWithData(later->getImage().rgba.data(), 0, 0, 25, 25);
        } else {
            // Another texture, perhaps where the first one was.
            texture = nullptr;
            texture = RefPtr<Texture>(noiseTexture(25, 25, 5, false));
        }
        const Image a = ours(texture.get()), b = sdls(texture.get());
        EXPECT_TRUE(sameFrames(a, b, "software_kept_copy")) << step;
    }
}

struct Fill
{
    const char* what;
    std::vector<SDL_FPoint> corners; // three per triangle
    std::vector<SDL_Color> colors;   // one per triangle
    BlendMode blend = BlendMode::Normal;
    SDL_Rect clip{0, 0, 0, 0};
};

// Two triangles as a colour layer sends an upright rectangle.
std::vector<SDL_FPoint> rect(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
}

std::vector<SDL_FPoint> operator+(std::vector<SDL_FPoint> a, const std::vector<SDL_FPoint>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SoftwareDraw, FillsAreWhatSdlDraws)
{
    const SDL_Color white{255, 255, 255, 255}, glass{236, 249, 255, 238}, smoke{10, 20, 30, 100};
    const SDL_Color clear{90, 10, 200, 0};
    const Fill cases[] = {
        {"opaque_rect", rect(0, 0, 160, 90), {white, white}},
        {"translucent_rect", rect(10, 50, 150, 80), {glass, glass}},
        {"fractional_rect", rect(10.7f, 5.2f, 99.5f, 44.9f), {smoke, smoke}},
        {"clear_rect", rect(10, 10, 50, 50), {clear, clear}},
        {"rect_off_the_edge", rect(-30, -20, 40, 200), {smoke, smoke}},
        {"two_rects", rect(5, 5, 40, 40) + rect(30, 30, 120, 70), {glass, glass, smoke, smoke}},
        {"lone_triangle", {{10, 10}, {150, 30}, {40, 85}}, {smoke}},
        {"turned_quad", {{80, 2}, {150, 45}, {80, 88}, {80, 2}, {80, 88}, {10, 45}}, {glass, glass}},
        {"rect_then_triangles",
         rect(0, 0, 60, 40) + std::vector<SDL_FPoint>{{70, 5}, {150, 30}, {90, 80}},
         {glass, glass, smoke}},
        {"two_colours_one_rect", rect(20, 20, 100, 60), {glass, smoke}},
        {"triangle_no_blend", {{10, 80}, {80, 5}, {150, 80}}, {smoke}, BlendMode::None},
        {"clipped",
         rect(0, 0, 160, 90) + std::vector<SDL_FPoint>{{-10, -10}, {170, 20}, {30, 100}},
         {smoke, smoke, glass},
         BlendMode::Normal,
         SDL_Rect{17, 9, 101, 57}},
    };
    test::SceneRig rig(kWinW, kWinH);
    Renderer& r = *Director::instance().getRenderer();
    SDL_Renderer* sdl = r.sdl();
    RefPtr<Texture> background(noiseTexture(kWinW, kWinH, 11, true));
    for (const Fill& c : cases) {
        std::vector<SDL_Vertex> v;
        for (size_t i = 0; i < c.corners.size(); ++i) v.push_back({c.corners[i], c.colors[i / 3], {0, 0}});
        Image frames[2];
        for (int sdlOnly = 0; sdlOnly < 2; ++sdlOnly) {
            r.beginFrame(Color4B(0, 0, 0, 0));
            drawBackground(sdl, background.get());
            if (c.clip.w > 0) SDL_RenderSetClipRect(sdl, &c.clip);
            if (sdlOnly) {
                SDL_SetRenderDrawBlendMode(sdl, c.blend == BlendMode::None ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(sdl, nullptr, v.data(), int(v.size()), nullptr, 0);
            } else {
                r.drawTriangles(c.blend, v.data(), int(v.size()));
                r.flush();
            }
            frames[sdlOnly] = readFrame(r);
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        EXPECT_TRUE(sameFrames(frames[0], frames[1], std::string("software_fill_") + c.what)) << c.what;
    }
}

} // namespace
