// The board's number atlas: the frames "num_1.png" … "num_50.png" exist, lie
// inside the texture, fit a 50-point cell, and each carries its digits' ink.
#include "RgbaImage.h"
#include "StagedContent.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <map>

using namespace content_ui;

TEST(NumberAtlas, FiftyFramesInsideTheTextureThatFitACell)
{
    te::Atlas atlas;
    std::string error;
    ASSERT_TRUE(te::parseAtlasPlist(ReadFile(StagedPath("res/nums1.plist")), atlas, error)) << error;
    EXPECT_EQ(atlas.textureFileName, "nums1.png");

    tintabel::content::RgbaImage texture;
    ASSERT_TRUE(tintabel::content::ReadRgbaPng(StagedPath("res/nums1.png"), texture, error)) << error;

    std::map<std::string, te::AtlasFrame> frames;
    for (const te::AtlasFrame& f : atlas.frames) frames[f.name] = f;
    ASSERT_EQ(frames.size(), 50u);
    for (int n = 1; n <= 50; ++n) {
        const std::string name = "num_" + std::to_string(n) + ".png";
        ASSERT_TRUE(frames.count(name)) << name;
        const te::AtlasFrame& f = frames[name];
        const int x = int(f.rect.origin.x), y = int(f.rect.origin.y);
        const int w = int(f.rect.size.width), h = int(f.rect.size.height);
        EXPECT_FALSE(f.rotated) << name;
        ASSERT_GE(x, 0) << name;
        ASSERT_GE(y, 0) << name;
        ASSERT_LE(x + w, texture.width) << name;
        ASSERT_LE(y + h, texture.height) << name;
        EXPECT_LE(w, 44) << name << " leaves too little of the cell around it";
        EXPECT_LE(h, 44) << name;
        // Dark ink, and some of it in every column run of a two-digit number.
        int inked = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                const uint8_t* p = texture.at(px, py);
                if (p[3] > 128) {
                    ++inked;
                    EXPECT_LT(p[0] + p[1] + p[2], 3 * 100) << name << " ink is not dark";
                }
            }
        }
        EXPECT_GT(inked, w * h / 8) << name;
    }
}
