// The palette number's colour under the classic rule and the contrast rule,
// on the colours where the two rules part or sit on an edge.
#include "board/logic/NumberColour.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Same(BoardColor a, BoardColor b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(NumberColour, ClassicAndContrastRulesOnTheirEdges)
{
    const BoardColor B = kNumberBlack, W = kNumberWhite;
    struct Case
    {
        const char* name;
        BoardColor swatch;
        BoardColor classic;
        double classicRatio;
        BoardColor contrast;
        double contrastRatio;
    } cases[] = {
        {"just above 189", {190, 190, 190}, B, 11.30, B, 11.30},
        {"one channel at 189", {190, 190, 189}, W, 1.86, B, 11.29},
        {"red at 189, pale cyan", {189, 255, 255}, W, 1.11, B, 18.91},
        {"pale yellow", {255, 240, 150}, W, 1.16, B, 18.16},
        {"mid grey", {128, 128, 128}, W, 3.95, B, 5.32},
        {"grey just dark of the crossover", {117, 117, 117}, W, 4.61, W, 4.61},
        {"grey just light of the crossover", {118, 118, 118}, W, 4.54, B, 4.62},
        {"pure red", {255, 0, 0}, W, 4.00, B, 5.25},
        {"pure green", {0, 255, 0}, W, 1.37, B, 15.30},
        {"pure blue", {0, 0, 255}, W, 8.59, W, 8.59},
        {"black", {0, 0, 0}, W, 21.0, W, 21.0},
        {"white", {255, 255, 255}, B, 21.0, B, 21.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Same(NumberColourFor(c.swatch, false), c.classic));
        EXPECT_NEAR(ContrastRatio(c.swatch, c.classic), c.classicRatio, 0.01);
        EXPECT_TRUE(Same(NumberColourFor(c.swatch, true), c.contrast));
        EXPECT_NEAR(ContrastRatio(c.swatch, c.contrast), c.contrastRatio, 0.01);
    }
}

TEST(NumberColour, TheContrastRuleReachesFourAndAHalfOnEveryColour)
{
    // Every grey and a coarse walk through the cube, primaries and corners included.
    double worst = 21;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                const BoardColor s{uint8_t(r), uint8_t(g), uint8_t(b)};
                worst = std::min(worst, ContrastRatio(s, ContrastNumberColour(s)));
            }
    for (int v = 0; v < 256; ++v) {
        const BoardColor s{uint8_t(v), uint8_t(v), uint8_t(v)};
        worst = std::min(worst, ContrastRatio(s, ContrastNumberColour(s)));
    }
    EXPECT_GE(worst, 4.58);
}

} // namespace
