// Colour difference and the palette a photo picture gets: CIEDE2000 against
// published pairs, alike colours merged, and the limit and the ΔE 3 rule held
// by whole generations.
#include "photo/core/ColourDifference.h"
#include "photo/core/PaletteMerge.h"
#include "photo/core/PhotoGenerator.h"
#include "tests/photo/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using photofix::Rgba;

TEST(ColourDifference, PublishedCiede2000Pairs)
{
    // From Sharma, Wu and Dalal's test data, seam-crossing hues included.
    struct Case
    {
        // L, a and b in that order.
        photo::Lab x, y;
        double deltaE;
    } const cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.49, -0.001}, {50, -2.49, 0.001}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        // The expected values have four decimals, hence the tolerance. The second check swaps the
        // colours, as the difference must not depend on their order.
        EXPECT_NEAR(photo::DeltaE2000(c.x, c.y), c.deltaE, 1e-4) << c.deltaE;
        EXPECT_NEAR(photo::DeltaE2000(c.y, c.x), c.deltaE, 1e-4) << c.deltaE;
    }
    // RgbToLab takes the colour packed as 0xRRGGBB. White and black pin the two ends of the L
    // scale at 100 and 0.
    const photo::Lab white = photo::RgbToLab(0xFFFFFF), black = photo::RgbToLab(0);
    EXPECT_NEAR(white.L, 100.0, 0.01);
    EXPECT_NEAR(white.a, 0.0, 0.01);
    EXPECT_NEAR(black.L, 0.0, 0.01);
}

TEST(PaletteMerge, AlikeColoursBecomeTheMoreUsedOne)
{
    // Entries: red, a red one step off, blue, transparent, a second near-blue.
    const std::vector<uint8_t> palette = {200, 40,  40, 255, 201, 41, 40, 255, 20,  20,
                                          200, 255, 0,  0,   0,   0,  21, 20,  201, 255};
    struct Case
    {
        const char* name;
        // Both lists hold entry numbers, one for each pixel; an entry is four bytes of the
        // palette, so entry 4 starts at byte 16.
        std::vector<uint8_t> indices, merged;
        // How many entries were folded into another, not how many pixels changed. In "both pairs"
        // entry 1 ties with 0 and joins the lower index, and entry 4, used once, joins 2, used
        // twice: 2 merges.
        int count;
    } const cases[] = {
        {"the near red joins red", {0, 0, 0, 1, 1, 2, 3}, {0, 0, 0, 0, 0, 2, 3}, 1},
        {"red joins the more used near red", {0, 1, 1, 1, 2}, {1, 1, 1, 1, 2}, 1},
        {"a tie keeps the lower index", {0, 1, 2}, {0, 0, 2}, 1},
        {"both pairs", {0, 1, 2, 2, 4}, {0, 0, 2, 2, 2}, 2},
        {"unused entries do not count", {2, 3, 3}, {2, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        // The merge rewrites the indices in place, so it works on a copy of the constant case.
        std::vector<uint8_t> indices = c.indices;
        EXPECT_EQ(photo::MergeAlikeColours(indices, palette), c.count) << c.name;
        EXPECT_EQ(indices, c.merged) << c.name;
    }
}

TEST(PaletteMerge, WholePicturesKeepTheLimitAndNoAlikePair)
{
    struct Case
    {
        const char* name;
        int n, limit;
        std::function<Rgba(int, int)> colour;
    } const cases[] = {
        {"noise at 80", 80, 40,
         [](int x, int y) {
             // Unsigned products wrap without harm, so the noise is the same on every run. The
             // shifts by 5, 13 and 21 take three separate bytes of v for red, green and blue.
             const uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
             return Rgba{uint8_t(v >> 5), uint8_t(v >> 13), uint8_t(v >> 21), 255};
         }},
        {"a soft grey ramp", 60, 30,
         [](int x, int y) {
             // x + y runs from 0 to 118, which fits a byte and offers 119 greys for a limit of 30.
             return Rgba{uint8_t(x + y), uint8_t(x + y), uint8_t(x + y), 255};
         }},
        {"two near reds and three others", 40, 20,
         [](int x, int y) {
             // The top half holds the two reds side by side, each 20 x 20; the bottom half is
             // three bands of 13, 13 and 14 columns.
             if (y < 20) return x < 20 ? Rgba{200, 40, 40, 255} : Rgba{202, 42, 41, 255};
             return x < 13 ? Rgba{20, 20, 200, 255}
                           : (x < 26 ? Rgba{30, 180, 60, 255} : Rgba{240, 220, 20, 255});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> square = photofix::Paint(c.n, c.n, c.colour);
        photo::GeneratedPicture made;
        std::string why;
        ASSERT_TRUE(photo::GeneratePicture(square.data(), c.n, c.limit, made, &why)) << why;
        const picfile::PictureData& pic = made.picture;
        EXPECT_LE(pic.colorCount(), c.limit);
        EXPECT_EQ(made.fidelity.alikePairs, 0);
        EXPECT_EQ(made.fidelity.colours, pic.colorCount());
        // Colours are numbered from 1 here. Checking each pair again from the finished palette
        // keeps the test from resting on the generator's own alikePairs count.
        for (int a = 1; a <= pic.colorCount(); ++a)
            for (int b = a + 1; b <= pic.colorCount(); ++b) {
                const picfile::Rgb x = pic.color(a), y = pic.color(b);
                // The channels are packed as 0xRRGGBB for RgbToLab. A pair exactly at the
                // threshold passes, so alike means strictly below it.
                EXPECT_GE(photo::DeltaE2000(photo::RgbToLab((uint32_t(x.r) << 16) | (x.g << 8) | x.b),
                                            photo::RgbToLab((uint32_t(y.r) << 16) | (y.g << 8) | y.b)),
                          photo::kAlikeDeltaE)
                    << a << " " << b;
            }
    }
    // The two reds are one colour, and the picture has four.
    const std::vector<uint8_t> square = photofix::Paint(40, 40, cases[2].colour);
    photo::GeneratedPicture made;
    ASSERT_TRUE(photo::GeneratePicture(square.data(), 40, 20, made));
    EXPECT_EQ(made.picture.colorCount(), 4);
    // The two ends of the first row were painted in different reds and must now share one number.
    EXPECT_EQ(made.picture.cells[0], made.picture.cells[39]);
    EXPECT_GE(made.mergedColours, 1);
    // The second red covers 400 of the 1600 cells and lies only a step or two from the first, so
    // merging them must barely move the mean.
    EXPECT_LT(made.fidelity.meanDeltaE, 1.0);
}
