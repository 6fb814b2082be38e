/*
 * Sets up a headless window with a running scene, makes textures from code and compares chosen
 * pixels with expected colours. A test builds a rig, steps it, takes the frame and passes it with
 * its probes to the matcher, which saves PNGs on a mismatch. A listener registered before main
 * drains the autorelease pool after each test.
 */
#include "SceneTestSupport.h"

#include "engine/core/Ref.h"

#include <filesystem>
#include <sstream>

namespace te::test {

SceneRig::SceneRig(int width, int height) : session_(width, height)
{
    // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
    EXPECT_TRUE(session_.ok());
    scene_ = Scene::create();
    Director::instance().runWithScene(scene_);
    Director::instance().setClearColor(Color4B(0, 0, 0, 255));
    // One frame runs here, so tests that read the frame count after building a rig start beyond
    // it.
    session_.step();
}

Image SceneRig::frame()
{
    Image image;
    session_.readPixels(image);
    return image;
}

Texture* solidTexture(int w, int h, Color4B c)
{
    return splitTexture(w, h, c, c);
}

Texture* splitTexture(int w, int h, Color4B left, Color4B right)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves: a width of 5 gives 2 columns on the left and 3 on the right.
            Color4B c = x < w / 2 ? left : right;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createFromRGBA(px.data(), w, h);
}

std::string artefactDir()
{
    std::string dir = std::string(TINTABEL_OUT_DIR) + "/test-artefacts";
    std::filesystem::create_directories(dir);
    return dir;
}

::testing::AssertionResult matchesProbes(const Image& actual, const std::vector<Probe>& probes, int tolerance,
                                         const std::string& name, const Image* expected)
{
    std::ostringstream why;
    int bad = 0;
    for (const Probe& p : probes) {
        // Counted as a miss before the pixel is read, which would otherwise go past the image.
        if (p.x < 0 || p.y < 0 || p.x >= actual.width || p.y >= actual.height) {
            why << " (" << p.x << "," << p.y << ") outside the image;";
            ++bad;
            continue;
        }
        const uint8_t* a = actual.pixel(p.x, p.y);
        int dr = std::abs(a[0] - p.expected.r), dg = std::abs(a[1] - p.expected.g),
            db = std::abs(a[2] - p.expected.b);
        // The tolerance is inclusive, so 0 asks for an exact match.
        if (dr > tolerance || dg > tolerance || db > tolerance) {
            why << " (" << p.x << "," << p.y << ") is " << int(a[0]) << "," << int(a[1]) << "," << int(a[2])
                << " not " << int(p.expected.r) << "," << int(p.expected.g) << "," << int(p.expected.b)
                << ";";
            ++bad;
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    std::string base = artefactDir() + "/" + name;
    savePngFile(base + ".actual.png", actual, false);
    if (expected) savePngFile(base + ".expected.png", *expected, false);
    return ::testing::AssertionFailure()
           << bad << " probe(s) off:" << why.str() << " images left at " << base << ".*.png";
}

} // namespace te::test

namespace {

// Objects a test made with create() and never put in a scene go with the
// pool: drained after every test, so each test leaves nothing behind even
// when CTest runs it alone.
class PoolDrainer : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { te::AutoreleasePool::instance().drain(); }
};

// The variable exists for its initialiser, which runs before main. GoogleTest takes ownership of
// the appended listener.
const bool kDrainerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolDrainer());
    return true;
}();

} // namespace
