// Off-screen drawing: pixels of a subtree drawn into an image, the PNG saved
// without alpha through a temporary file, the completion in a later frame.
#include "SceneTestSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>

using namespace te;

namespace {

TEST(RenderTargets, DrawAScaledPictureOnWhiteAndSaveIt)
{
    test::SceneRig rig;
    namespace fs = std::filesystem;
    std::string dir = test::artefactDir() + "/writable/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    FileUtils::instance().setWritablePath(dir);

    // A 3 × 2 picture with a transparent texel, blown up 4 times.
    const uint8_t px[] = {255, 0, 0,   255, 0,  255, 0,  255, 0,   0,   0, 0,
                          0,   0, 255, 255, 10, 20,  30, 255, 200, 200, 0, 255};
    Texture* t = Texture::createFromRGBA(px, 3, 2);
    t->setAliasTexParameters();
    RefPtr<Sprite> picture = Sprite::createWithTexture(t);
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setScale(4);
    RefPtr<RenderTarget> rt = RenderTarget::create(12, 8);
    ASSERT_TRUE(rt);
    rt->beginWithClear(Color4B::WHITE);
    rt->visit(picture.get());
    rt->end();
    const Image& img = rt->getImage();
    auto at = [&](int x, int y) {
        const uint8_t* p = img.pixel(x, y);
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Rows from the top, like the texture: each texel an exact 4 × 4 block.
    EXPECT_EQ(at(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(3, 3), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(4, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(9, 2), Color4B(255, 255, 255, 255)); // transparent texel over white
    EXPECT_EQ(at(5, 6), Color4B(10, 20, 30, 255));
    EXPECT_EQ(at(11, 7), Color4B(200, 200, 0, 255));

    std::string gotPath;
    int calls = 0;
    bool written = false;
    uint64_t savedIn = Director::instance().getTotalFrames();
    uint64_t calledIn = 0;
    EXPECT_TRUE(rt->saveToFile("share_tmp.png", false, [&](const std::string& path, bool ok) {
        gotPath = path;
        written = ok;
        ++calls;
        calledIn = Director::instance().getTotalFrames();
    }));
    EXPECT_EQ(calls, 0) << "the completion comes in a later frame";
    rig.step();
    EXPECT_EQ(calls, 1);
    EXPECT_GT(calledIn, savedIn);
    EXPECT_TRUE(written);
    EXPECT_EQ(gotPath, dir + "share_tmp.png");
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "share_tmp.png") << "no temporary file is left";

    std::ifstream f(gotPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2) << "RGB without alpha";
    Image back;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.width, 12);
    EXPECT_EQ(back.rgba, img.rgba);

    // The picture sprite draws in the window as before: its transforms were
    // recomputed after the off-screen pass.
    rig.scene()->addChild(picture.get());
    rig.step();
    EXPECT_TRUE(test::matchesProbes(rig.frame(), {{1, 99, {0, 0, 255, 255}}, {1, 92, {255, 0, 0, 255}}}, 0,
                                    "after_target"));
}

TEST(RenderTargets, FailuresAreReportedNotClaimed)
{
    test::SceneRig rig;
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
    EXPECT_EQ(RenderTarget::create(100000, 10), nullptr);
    RefPtr<RenderTarget> rt = RenderTarget::create(4, 4);
    int calls = 0;
    bool written = true;
    // Nothing drawn yet.
    EXPECT_FALSE(rt->saveToFile("x.png", false, [&](const std::string&, bool ok) {
        written = ok;
        ++calls;
    }));
    rt->beginWithClear(Color4B::BLACK);
    rt->end();
    // A folder that cannot exist.
    EXPECT_FALSE(rt->saveToFile("/proc/no/such/dir/x.png", false, [&](const std::string&, bool ok) {
        written = written && ok;
        ++calls;
    }));
    rig.step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(written);
}

} // namespace
