// The square crop averages each cell over exactly its share of the photo:
// checked against a plain two-dimensional reference on images whose right
// answers are known, and on the shapes nearest sampling got wrong.
#include "photo/core/LinearLight.h"
#include "photo/core/SquareCrop.h"
#include "tests/photo/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using photofix::Rgba;

namespace {

// One grid cell as the plain reference computes it. When opaque is false the three means are left
// at 0 and mean nothing, so the comparison then looks at the flag alone.
struct Cell
{
    double r, g, b; // linear light
    bool opaque;
};

// Every pixel against every cell, in doubles: the share of the pixel that the
// cell's block covers, times its opacity.
std::vector<Cell> Reference(const std::vector<uint8_t>& px, int w, int h, int n)
{
    // The crop is the centred square of side m. Integer division leaves an odd spare row or column
    // at the far edge: 97 x 61 gives xoff 18 and yoff 0, with 18 columns dropped on each side,
    // while 21 x 20 gives xoff 0 and drops column 20.
    const int m = std::min(w, h), xoff = (w - m) / 2, yoff = (h - m) / 2;
    const double side = double(m) / n;
    // Length shared by two intervals, clamped because it comes out negative when they lie apart.
    // With 30 pixels in 20 cells the side is 1.5, so cell 8 spans 12 to 13.5 and takes 1 from
    // pixel 12 and 0.5 from pixel 13.
    auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    std::vector<Cell> cells;
    for (int cy = 0; cy < n; ++cy)
        for (int cx = 0; cx < n; ++cx) {
            double sum[3] = {0, 0, 0}, alpha = 0;
            for (int y = 0; y < m; ++y) {
                const double oy = overlap(cy * side, (cy + 1) * side, y, y + 1);
                if (oy == 0) continue;
                for (int x = 0; x < m; ++x) {
                    const double ox = overlap(cx * side, (cx + 1) * side, x, x + 1);
                    if (ox == 0) continue;
                    const uint8_t* p = &px[(size_t(yoff + y) * w + size_t(xoff + x)) * 4];
                    // Opacity weighs the colour sums and the divisor alike, so the hidden colour
                    // of a clear pixel cannot tint a cell it shares with opaque ones.
                    const double weight = ox * oy * p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += weight * photo::SrgbToLinear(p[c]);
                    alpha += weight;
                }
            }
            // A cell is opaque once its covered opacity reaches half its area. The second test
            // rules out dividing 0 by 0 when the square has no area.
            const bool opaque = alpha * 2 >= side * side && alpha > 0;
            cells.push_back({opaque ? sum[0] / alpha : 0, opaque ? sum[1] / alpha : 0,
                             opaque ? sum[2] / alpha : 0, opaque});
        }
    return cells;
}

// Runs the crop into a buffer with 16 marked bytes behind the grid, checks them and cuts them off,
// so the callers see exactly n x n RGBA cells. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& px, int w, int h, int n)
{
    std::vector<uint8_t> dst(size_t(n) * n * 4 + 16, 0xEE);
    get_image_square_data(px.data(), w, h, dst.data(), n);
    // Nothing past n x n is written.
    EXPECT_EQ(std::vector<uint8_t>(dst.end() - 16, dst.end()), std::vector<uint8_t>(16, 0xEE));
    dst.resize(dst.size() - 16);
    return dst;
}

double Linear(uint8_t v)
{
    return photo::SrgbToLinear(v);
}

} // namespace

TEST(SquareCrop, EachCellIsTheMeanOfItsShareInLinearLight)
{
    const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    struct Case
    {
        const char* name;
        int w, h, n;
        std::function<Rgba(int, int)> colour;
    } const cases[] = {
        // Block edges every 1.5 pixels: the edge at x = 13 splits a cell 1 : 2.
        {"two colours split inside a cell", 30, 30, 20, [&](int x, int) { return x < 13 ? black : white; }},
        {"checkerboard finer than the grid", 100, 100, 20,
         [&](int x, int y) { return (x + y) % 2 ? white : black; }},
        {"noise, landscape, fractional blocks", 97, 61, 22,
         [](int x, int y) {
             // Unsigned products wrap by definition, so the noise is the same on each run; the
             // shifts take three separate bytes of the mixed word.
             const uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
             return Rgba{uint8_t(v >> 3), uint8_t(v >> 11), uint8_t(v >> 19), 255};
         }},
        {"smaller than the grid", 7, 5, 20,
         [](int x, int y) {
             // The largest values are 6 * 36 = 216 and 4 * 60 = 240, so nothing wraps. The square
             // has side 5 and a cell is a quarter pixel wide, so each pixel fills 4 x 4 cells.
             return Rgba{uint8_t(x * 36), uint8_t(y * 60), 90, 255};
         }},
        {"transparent left part", 50, 40, 20,
         [&](int x, int) {
             // The square starts at x = 5 and cells are two pixels wide, so the clear part ends
             // after 16 of its columns: cells 0 to 7 of a row are clear and cell 8 starts the
             // opaque part.
             return x < 21 ? clear : Rgba{200, 40, 10, 255};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> px = photofix::Paint(c.w, c.h, c.colour);
        const std::vector<uint8_t> got = Crop(px, c.w, c.h, c.n);
        const std::vector<Cell> want = Reference(px, c.w, c.h, c.n);
        for (size_t i = 0; i < want.size(); ++i) {
            const uint8_t* p = &got[i * 4];
            ASSERT_EQ(p[3], want[i].opaque ? 255 : 0) << "cell " << i;
            if (!want[i].opaque) continue;
            // One step of slack in the stored byte allows for rounding differences between the
            // reference's doubles and the crop. Opacity above has no slack.
            ASSERT_NEAR(p[0], photo::LinearToSrgb(float(want[i].r)), 1) << "cell " << i;
            ASSERT_NEAR(p[1], photo::LinearToSrgb(float(want[i].g)), 1) << "cell " << i;
            ASSERT_NEAR(p[2], photo::LinearToSrgb(float(want[i].b)), 1) << "cell " << i;
        }
    }
}

// The expected values here are worked out by hand, so a mistake shared by the crop and the
// reference would still show.
TEST(SquareCrop, KnownAnswers)
{
    // The split: the cell over x 12..13.5 is two thirds black, so a third of
    // white's light; its neighbours are pure.
    {
        const std::vector<uint8_t> got =
            Crop(photofix::Paint(30, 30,
                                 [](int x, int) {
                                     return x < 13 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
                                 }),
                 30, 30, 20);
        EXPECT_EQ(got[7 * 4], 0);
        // Cell 8 covers all of black pixel 12 and half of white pixel 13: 0.5 of 1.5 is a third.
        // The mean is taken in linear light and only then turned into a byte.
        EXPECT_EQ(got[8 * 4], photo::LinearToSrgb(1.0f / 3.0f));
        EXPECT_EQ(got[9 * 4], 255);
    }
    // A checkerboard of 5 x 5 blocks: 12 or 13 white pixels of 25 in every cell.
    {
        const std::vector<uint8_t> got =
            Crop(photofix::Paint(100, 100,
                                 [](int x, int y) {
                                     return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
                                 }),
                 100, 100, 20);
        for (size_t i = 0; i < 400; ++i) {
            const uint8_t v = got[i * 4];
            // Which count applies depends on the block's top-left pixel: if that is white the
            // block has 13 white pixels, otherwise 12.
            ASSERT_TRUE(v == photo::LinearToSrgb(12.0f / 25) || v == photo::LinearToSrgb(13.0f / 25)) << i;
        }
    }
    // One pixel wider than the grid: the square is the left 20 columns, one
    // pixel a cell, copied exactly.
    {
        const std::vector<uint8_t> px = photofix::Paint(21, 20, [](int x, int y) {
            return Rgba{uint8_t(x * 12), uint8_t(y * 13), uint8_t((x * y) % 256), 255};
        });
        // The source rows stay 21 pixels long while the result's are 20, hence the two strides in
        // the comparison.
        const std::vector<uint8_t> got = Crop(px, 21, 20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(got[(size_t(y) * 20 + x) * 4 + c], px[(size_t(y) * 21 + x) * 4 + c])
                        << x << "," << y;
    }
}

TEST(SquareCrop, AThinLineIsNeverLostNorDoubled)
{
    // A red line one pixel wide on white, at every column of a 61-pixel square
    // cut into 20 cells (3.05 pixels each): its light is all there, once.
    const int m = 61, n = 20;
    const double cellArea = (double(m) / n) * (double(m) / n);
    for (int line = 0; line < m; ++line) {
        const std::vector<uint8_t> got =
            Crop(photofix::Paint(m, m,
                                 [line](int x, int) {
                                     return x == line ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 255};
                                 }),
                 m, m, n);
        // White has green 1 and the red line has none, so the green missing from a cell is the
        // line's share of it. Times the cell area and the n rows, the sum must be the line's own
        // area of 61 pixels. A line wholly inside one column of cells gives 1 / 3.05 * 9.3025 * 20
        // = 61.
        double missingGreen = 0;
        int tinted = 0;
        for (int cx = 0; cx < n; ++cx) {
            const double g = Linear(got[size_t(cx) * 4 + 1]);
            if (g < 1.0) ++tinted;
            // The line is vertical, so the rows must agree; that is why the sum reads row 0 only
            // and multiplies by n.
            for (int cy = 1; cy < n; ++cy)
                ASSERT_EQ(got[(size_t(cy) * n + cx) * 4 + 1], got[size_t(cx) * 4 + 1]);
            missingGreen += (1.0 - g) * cellArea * n;
        }
        EXPECT_NEAR(missingGreen, double(m), 0.03 * m) << "line at " << line;
        EXPECT_GE(tinted, 1) << "line at " << line;
        // The line is narrower than a cell, so it can cross one cell edge at most and touch two
        // cells.
        EXPECT_LE(tinted, 2) << "line at " << line;
    }
}

TEST(SquareCrop, AGradientGivesMonotoneCells)
{
    const std::vector<uint8_t> got =
        Crop(photofix::Paint(200, 150,
                             [](int x, int) {
                                 // Red climbs from 0 to 255 over the width, about 1.28 a pixel.
                                 // Cells are 3.75 pixels wide, so neighbours differ by nearly five
                                 // steps and the strict comparison below holds after rounding.
                                 return Rgba{uint8_t(x * 255 / 199), 90, 30, 255};
                             }),
             200, 150, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 1; x < 40; ++x) {
            ASSERT_LT(got[(size_t(y) * 40 + x - 1) * 4], got[(size_t(y) * 40 + x) * 4]) << x << "," << y;
            ASSERT_EQ(got[(size_t(y) * 40 + x) * 4], got[size_t(x) * 4]);
        }
}

// In turn a zero width, a zero grid and a null source. They share one destination, since none may
// touch it.
TEST(SquareCrop, NothingIsWrittenForBadArguments)
{
    const std::vector<uint8_t> px(16, 7);
    std::vector<uint8_t> dst(64, 0xEE);
    get_image_square_data(px.data(), 0, 2, dst.data(), 2);
    get_image_square_data(px.data(), 2, 2, dst.data(), 0);
    get_image_square_data(nullptr, 2, 2, dst.data(), 2);
    EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xEE));
}

// An odd side goes up to the next even one and an even side stays as it is.
TEST(SquareCrop, EvenGridSide)
{
    for (auto [size, n] : {std::pair{20, 20}, {21, 22}, {35, 36}, {79, 80}, {80, 80}})
        EXPECT_EQ(photo::EvenGridSide(size), n);
}

// This exact round trip is what lets a cell that covers a single pixel keep that pixel's bytes.
// Values outside 0 to 1 are clamped to the ends.
TEST(LinearLight, EveryByteComesBackExactly)
{
    for (int v = 0; v < 256; ++v) ASSERT_EQ(photo::LinearToSrgb(photo::SrgbToLinear(uint8_t(v))), v);
    EXPECT_EQ(photo::LinearToSrgb(-0.5f), 0);
    EXPECT_EQ(photo::LinearToSrgb(2.0f), 255);
}
