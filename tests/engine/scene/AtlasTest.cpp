// The atlas reader: the property lists texture packers write (formats 2 and
// 3, trimmed and rotated frames), and what it does with damaged ones.
#include "SceneTestSupport.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <filesystem>
#include <fstream>

using namespace te;

namespace {

// The drawing test below also writes this list to disk, so its rects, offset and texture size have
// to agree with the image painted there. The truncated damage case keeps its first 300 characters,
// which end just after num_1's rect with every dictionary still open; a shorter or longer header
// moves that cut.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>num_1.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{4,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{4,2}}</string>
      <key>sourceSize</key><string>{4,2}</string>
    </dict>
    <key>num_2.png</key>
    <dict>
      <!-- stored turned: 2 wide and 4 high in the texture -->
      <key>frame</key><string>{{4,0},{4,2}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{6,4}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>nums.png</string>
    <key>size</key><string>{8,4}</string>
  </dict>
</dict>
</plist>)";

// The same facts as format 2 under other key names: textureRect, spriteOffset, textureRotated,
// spriteSourceSize. It also brings an escaped ampersand in a frame name, a fractional offset and
// an empty aliases array, and has neither an XML declaration nor a texture size in its metadata.
const char* kFormat3 = R"(<plist><dict><key>frames</key><dict>
  <key>a &amp; b.png</key><dict>
    <key>textureRect</key><string>{{1,2},{3,4}}</string>
    <key>spriteOffset</key><string>{0.5,0}</string>
    <key>textureRotated</key><true/>
    <key>spriteSourceSize</key><string>{5,6}</string>
    <key>aliases</key><array/>
  </dict></dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>x.png</string></dict>
</dict></plist>)";

TEST(AtlasReader, ReadsFormatTwoAndThree)
{
    Atlas a;
    std::string error;
    // An assertion rather than an expectation, because the lines below index into the frames; the
    // reader's own reason is printed if it refuses.
    ASSERT_TRUE(parseAtlasPlist(kFormat2, a, error)) << error;
    EXPECT_EQ(a.textureFileName, "nums.png");
    ASSERT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(a.frames[0].name, "num_1.png");
    EXPECT_EQ(a.frames[0].rect, Rect(0, 0, 4, 2));
    EXPECT_FALSE(a.frames[0].rotated);
    EXPECT_TRUE(a.frames[1].rotated);
    EXPECT_EQ(a.frames[1].offset, Vec2(1, -1));
    EXPECT_EQ(a.frames[1].sourceSize, Size(6, 4));

    // The atlas filled by the first parse is passed in again on purpose: one frame afterwards, not
    // three, shows that a parse replaces the old frames instead of adding to them.
    ASSERT_TRUE(parseAtlasPlist(kFormat3, a, error)) << error;
    ASSERT_EQ(a.frames.size(), 1u);
    // The key is written with an entity in the XML, so the name must come back decoded.
    EXPECT_EQ(a.frames[0].name, "a & b.png");
    EXPECT_EQ(a.frames[0].rect, Rect(1, 2, 3, 4));
    EXPECT_TRUE(a.frames[0].rotated);
    EXPECT_EQ(a.frames[0].offset, Vec2(0.5f, 0));
    EXPECT_EQ(a.frames[0].sourceSize, Size(5, 6));
}

// One list the reader must refuse. The label is printed on failure and also becomes part of the
// test's name, so labels must stay distinct after the clean-up at the end of the instantiation.
struct Damaged
{
    const char* what;
    std::string xml;
};

class AtlasDamage : public ::testing::TestWithParam<Damaged>
{
};

TEST_P(AtlasDamage, IsRefusedWithAReason)
{
    Atlas a;
    std::string error;
    EXPECT_FALSE(parseAtlasPlist(GetParam().xml, a, error)) << GetParam().what;
    // Returning false is not enough: the caller must also get a reason, and no half-read frames
    // may be left in the atlas.
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(a.frames.empty());
}

// Wraps the body of a single frame in an otherwise complete format 2 list, so that a refusal comes
// from the frame's content and not from what surrounds it.
std::string framed(const std::string& frame)
{
    return "<plist><dict><key>frames</key><dict><key>f</key><dict>" + frame +
           "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></"
           "plist>";
}

// The cases run from text that is no list at all, through well-formed XML with unusable values, to
// a format number the reader does not take. "bad rect" has one number where a size needs two;
// "negative size" parses as numbers but has a width of -4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasDamage,
    ::testing::Values(Damaged{"empty", ""}, Damaged{"truncated", std::string(kFormat2).substr(0, 300)},
                      Damaged{"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
                      Damaged{"bad rect", framed("<key>frame</key><string>{{0,0},{4}}</string>")},
                      Damaged{"text rect", framed("<key>frame</key><string>{{a,b},{c,d}}</string>")},
                      Damaged{"negative size", framed("<key>frame</key><string>{{0,0},{-4,2}}</string>")},
                      Damaged{"unknown entity", framed("<key>frame</key><string>&bogus;</string>")},
                      Damaged{"deep nesting", "<plist>" + std::string(200, '\0').replace(0, 200, "") +
                                                  [] {
                                                      std::string s;
                                                      // Each of the 100 arrays is closed again below, so
                                                      // this case differs from the truncated one: the tags
                                                      // balance and the nesting is what is extreme.
                                                      for (int i = 0; i < 100; ++i) s += "<array>";
                                                      for (int i = 0; i < 100; ++i) s += "</array>";
                                                      return s;
                                                  }() +
                                                  "</plist>"},
                      Damaged{"format 9",
                              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>"
                              "format</key><integer>9</integer></dict></dict></plist>"}),
    [](const auto& test) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so "format
        // 9" becomes "format_9". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = test.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(SpriteFrames, CacheLoadsFromFileAndSpritesDrawTrimmedAndRotatedFrames)
{
    namespace fs = std::filesystem;
    std::string dir = test::artefactDir() + "/atlas/";
    fs::create_directories(dir);
    // 8 × 4 texture: left 4 × 2 block red (num_1); the rotated num_2 is the
    // 2 × 4 block at x 4..6: top row green, rest blue.
    Image tex;
    tex.width = 8;
    tex.height = 4;
    tex.rgba.assign(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = tex.pixel(x, y);
            // Every texel is opaque, so those in neither block are solid black rather than
            // see-through.
            p[3] = 255;
            if (x < 4 && y < 2) p[0] = 255;
            // The conditional picks which channel to write: green for the top row, blue for the
            // three rows under it.
            if (x >= 4 && x < 6) (y == 0 ? p[1] : p[2]) = 255;
        }
    // The list names its texture as plain "nums.png", so the image is saved in the same directory
    // as the list.
    ASSERT_TRUE(savePngFile(dir + "nums.png", tex, true));
    // The stream is a temporary that closes at the end of this statement, so the list is complete
    // on disk before the cache opens it.
    std::ofstream(dir + "nums.plist") << kFormat2;

    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(dir + "nums.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(dir + "nums.plist"));
    ASSERT_NE(cache.getSpriteFrameByName("num_2.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("num_3.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("num_3.png"), nullptr);

    test::SceneRig rig(100, 100);
    Sprite* s = Sprite::createWithSpriteFrameName("num_2.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(6, 4)); // the untrimmed size
    // Keeps texel edges hard when each texel is blown up to a 10-point block, as the probes allow
    // no colour difference.
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(10);
    rig.scene()->addChild(s);
    // The margins of 1 are half the spare room, (6 - 4) / 2 and (4 - 2) / 2, to which the offset
    // (1, -1) is added. Probe rows count down from the top, so 95 and 85 are 5 and 15 points above
    // the bottom, one in each texel row. Columns 15 and 65 lie just outside the strip and must
    // show the background.
    rig.step();
    // The trimmed 4 × 2 image sits at (1 + 1, 1 − 1) in the 6 × 4 box: x 20..60,
    // y 0..20 in points. Turned back, the stored top row (green) is its left edge.
    EXPECT_TRUE(test::matchesProbes(rig.frame(),
                                    {{25, 95, {0, 255, 0, 255}},
                                     {25, 85, {0, 255, 0, 255}},
                                     {35, 90, {0, 0, 255, 255}},
                                     {55, 90, {0, 0, 255, 255}},
                                     {15, 90, {0, 0, 0, 255}},
                                     {65, 90, {0, 0, 0, 255}}},
                                    0, "rotated_frame"));
    // The cache is shared by the whole process, so the frames, and below them the textures, are
    // dropped again before other tests run.
    cache.removeSpriteFramesFromFile(dir + "nums.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("num_1.png"), nullptr);
    EXPECT_FALSE(cache.addSpriteFramesWithFile(dir + "missing.plist"));
    TextureCache::instance().removeAllTextures();
}

} // namespace
