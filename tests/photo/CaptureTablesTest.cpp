// The square transforms, the slider's mapping and label, and the virtual
// camera's frames read back through the game's own conversion.
#include "PhotoFixtures.h"

#include "photo/PhotoPreview.h"
#include "photo/SquareTransforms.h"
#include "photo/core/FrameConversion.h"
#include "platform/CameraFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 3 × 3 square whose pixel (r, c) carries 10 r + c in byte 0.
std::vector<uint8_t> Numbered(int n)
{
    std::vector<uint8_t> px(size_t(n) * n * 4, 255);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) px[(size_t(r) * n + c) * 4] = uint8_t(10 * r + c);
    return px;
}

std::vector<int> Values(const std::vector<uint8_t>& px)
{
    std::vector<int> v;
    for (size_t i = 0; i < px.size(); i += 4) v.push_back(px[i]);
    return v;
}

TEST(SquareTransforms, TurnAndMirrorAsThePreviewShows)
{
    struct Case
    {
        const char* what;
        bool mirror;
        int orientation;
        std::vector<int> rows; // row 0 first
    };
    const Case cases[] = {
        {"unchanged", false, 0, {0, 1, 2, 10, 11, 12, 20, 21, 22}},
        {"mirror", true, 0, {2, 1, 0, 12, 11, 10, 22, 21, 20}},
        {"90: new[r][c] = old[n-1-c][r]", false, 90, {20, 10, 0, 21, 11, 1, 22, 12, 2}},
        {"180", false, 180, {22, 21, 20, 12, 11, 10, 2, 1, 0}},
        {"270: new[r][c] = old[c][n-1-r]", false, 270, {2, 12, 22, 1, 11, 21, 0, 10, 20}},
        // The top row is the source's right column read from the bottom up.
        {"90 with mirror", true, 90, {22, 12, 2, 21, 11, 1, 20, 10, 0}},
        {"another angle does nothing", false, 45, {0, 1, 2, 10, 11, 12, 20, 21, 22}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> px = Numbered(3);
        photo::OrientSquare(px.data(), 3, c.mirror, c.orientation);
        EXPECT_EQ(Values(px), c.rows) << c.what;
    }
}

TEST(GridSlider, PercentagesBecomeSizesAndSizesShowAsTheSideUsed)
{
    struct Case
    {
        int percent, size;
    };
    for (Case c : {Case{0, 20}, Case{50, 50}, Case{2, 21}, Case{100, 80}, Case{-5, 20}, Case{120, 80}})
        EXPECT_EQ(photo::GridSizeFromPercent(c.percent), c.size) << c.percent;
    EXPECT_EQ(photo::PercentFromGridSize(50), 50);
    EXPECT_EQ(photo::PercentFromGridSize(20), 0);
    EXPECT_EQ(photo::PercentFromGridSize(80), 100);
    // 21 is cropped at 22, and the label says so.
    EXPECT_EQ(photo::GridSideText(21), "22 \u00d7 22");
    EXPECT_EQ(photo::GridSideText(80), "80 \u00d7 80");
}

// The virtual frame converted by the game: upright, fitted on black,
// transparency on white.
TEST(VirtualFrame, ComesOutUprightThroughTheGamesConversion)
{
    // 4 × 2: a black left column and a white top-right block, so both axes show.
    const auto image = photofix::Paint(4, 2, [](int x, int y) -> photofix::Rgba {
        if (x == 0) return {0, 0, 0, 255};
        if (y == 0) return {255, 255, 255, 255};
        if (x == 3) return {0, 0, 0, 0}; // transparent: white
        return {128, 128, 128, 255};
    });
    // Inside 8 × 2 at scale 1, centred on columns 2..5, black on both sides.
    const std::vector<uint8_t> frame = EncodeVirtualFrame(image.data(), 4, 2, 8, 2);
    ASSERT_EQ(frame.size(), size_t(8 * 2 * 3 / 2));
    std::vector<uint8_t> rgba(8 * 2 * 4);
    nv21_to_rgba(8, 2, frame.data(), rgba.data());
    auto luma = [&](int x, int y) { return int(rgba[(size_t(y) * 8 + x) * 4 + 1]); };
    EXPECT_LT(luma(0, 0), 10) << "black margin";
    EXPECT_LT(luma(2, 0), 10) << "the black column on the left";
    EXPECT_GT(luma(3, 0), 200) << "white on the top row";
    EXPECT_GT(luma(5, 1), 200) << "transparency laid on white";
    EXPECT_LT(luma(7, 1), 10) << "black margin";
    // Rows: the top row is white, the bottom row grey (the encoder sent it first).
    EXPECT_GT(luma(4, 0), luma(4, 1));
    EXPECT_TRUE(EncodeVirtualFrame(image.data(), 4, 2, 7, 2).empty()) << "an odd side";
}

TEST(VirtualFrame, RepacksDevicePlanesAsNv21BottomRowFirst)
{
    // 2 × 2 I420: Y 1 2 / 3 4, U 5, V 6.
    const uint8_t i420[] = {1, 2, 3, 4, 5, 6};
    uint8_t nv21[6] = {};
    RepackI420AsNv21(i420, 2, 2, nv21);
    const uint8_t expected[] = {3, 4, 1, 2, 6, 5};
    EXPECT_EQ(std::memcmp(nv21, expected, 6), 0);
}

} // namespace
