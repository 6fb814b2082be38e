// The camera frame conversion and the square crop, byte for byte.
#include "photo/core/FrameConversion.h"
#include "photo/core/SquareCrop.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Pixel = std::array<uint8_t, 4>;

Pixel At(const std::vector<uint8_t>& px, size_t index)
{
    return {px[index * 4], px[index * 4 + 1], px[index * 4 + 2], px[index * 4 + 3]};
}

// An NV21 frame with one luma value everywhere and one chroma pair per block.
std::vector<uint8_t> Frame(int w, int h, uint8_t luma, uint8_t first, uint8_t second)
{
    std::vector<uint8_t> f(size_t(w) * h * 3 / 2, luma);
    for (size_t i = size_t(w) * h; i < f.size(); i += 2) f[i] = first, f[i + 1] = second;
    return f;
}

} // namespace

TEST(FrameConversion, GivenValues)
{
    struct Case
    {
        uint8_t luma, first, second;
        Pixel expected;
    } const cases[] = {
        {128, 128, 128, {128, 128, 128, 255}},
        {128, 228, 128, {255, 94, 128, 255}}, // V first, 177/100 into byte 0
        {128, 128, 228, {128, 57, 255, 255}}, // U second, 140/100 into byte 2
        {10, 127, 127, {9, 10, 9, 255}},      // -1.77, -1.4 truncate toward zero; 0.34 + 0.71 to 0
        {10, 28, 28, {0, 115, 0, 255}},       // clamped below
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> frame = Frame(4, 2, c.luma, c.first, c.second);
        std::vector<uint8_t> out(4 * 2 * 4);
        nv21_to_rgba(4, 2, frame.data(), out.data());
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(At(out, i), c.expected) << int(c.first) << "," << int(c.second);
    }
}

TEST(FrameConversion, BottomRowFirstAndChromaPerBlock)
{
    // Luma = 16 * row + column; the chroma pair of the right-hand lower block
    // is the only one that is not neutral.
    const int w = 4, h = 4;
    std::vector<uint8_t> frame = Frame(w, h, 0, 128, 128);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) frame[size_t(i) * w + j] = uint8_t(16 * i + j + 100);
    frame[size_t(w) * h + 1 * w + 2] = 138; // V of block (row 1, column 1)
    std::vector<uint8_t> out(size_t(w) * h * 4, 0xEE);
    nv21_to_rgba(w, h, frame.data(), out.data());
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const Pixel p = At(out, size_t(h - 1 - i) * w + j);
            const int y = 16 * i + j + 100;
            const bool tinted = i >= 2 && j >= 2;
            EXPECT_EQ(p,
                      (Pixel{uint8_t(y + (tinted ? 17 : 0)), uint8_t(y - (tinted ? 3 : 0)), uint8_t(y), 255}))
                << "source row " << i << " column " << j;
        }
}

TEST(FrameConversion, OddOrEmptySizesWriteNothing)
{
    const std::vector<uint8_t> frame(64, 128);
    for (auto [w, h] : {std::pair{3, 2}, {2, 3}, {0, 2}, {-2, 2}}) {
        std::vector<uint8_t> out(64, 0xEE);
        nv21_to_rgba(w, h, frame.data(), out.data());
        EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE)) << w << "x" << h;
    }
}

namespace {

// Each pixel names its own column and row: bytes x low, x high, y low, y high.
std::vector<uint8_t> Coordinates(int w, int h)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x), p[1] = uint8_t(x >> 8), p[2] = uint8_t(y), p[3] = uint8_t(y >> 8);
        }
    return px;
}

int ColumnOf(const std::vector<uint8_t>& px, size_t i)
{
    return px[i * 4] | (px[i * 4 + 1] << 8);
}
int RowOf(const std::vector<uint8_t>& px, size_t i)
{
    return px[i * 4 + 2] | (px[i * 4 + 3] << 8);
}

} // namespace

TEST(SquareCrop, SamplesTheCentredSquareIntoExactlyNxN)
{
    struct Case
    {
        int w, h, n;
        std::vector<int> firstColumns; // of row 0
        std::vector<int> firstRows;    // of column 0
    } const cases[] = {
        {640, 480, 50, {80, 89, 99}, {0, 9, 19}},                               // central 480 x 480, step 9.6
        {10, 10, 80, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1}}, // step 0.125
        {1, 1, 80, {0, 0, 0}, {0, 0, 0}},
        {3, 5, 2, {0, 1}, {1, 2}},
        // A large offset and a step of 1/80: float steps run out early, and the
        // last sample is repeated rather than reading past the square.
        {16001, 1, 80, {8000, 8000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.n));
        const std::vector<uint8_t> src = Coordinates(c.w, c.h);
        const size_t cells = size_t(c.n) * c.n;
        std::vector<uint8_t> dst(cells * 4 + 16, 0xEE);
        get_image_square_data(src.data(), c.w, c.h, dst.data(), c.n);
        EXPECT_EQ(std::vector<uint8_t>(dst.end() - 16, dst.end()), std::vector<uint8_t>(16, 0xEE));
        for (size_t k = 0; k < c.firstColumns.size(); ++k)
            EXPECT_EQ(ColumnOf(dst, k), c.firstColumns[k]) << k;
        for (size_t k = 0; k < c.firstRows.size(); ++k) EXPECT_EQ(RowOf(dst, k * c.n), c.firstRows[k]) << k;
        const int m = std::min(c.w, c.h), xoff = (c.w - m) / 2, yoff = (c.h - m) / 2;
        for (int r = 0; r < c.n; ++r)
            for (int col = 0; col < c.n; ++col) {
                const size_t i = size_t(r) * c.n + col;
                // Inside the square, never decreasing along a row or a column.
                ASSERT_GE(ColumnOf(dst, i), xoff);
                ASSERT_LT(ColumnOf(dst, i), xoff + m);
                ASSERT_GE(RowOf(dst, i), yoff);
                ASSERT_LT(RowOf(dst, i), yoff + m);
                if (col) {
                    ASSERT_GE(ColumnOf(dst, i), ColumnOf(dst, i - 1));
                }
                if (r) {
                    ASSERT_GE(RowOf(dst, i), RowOf(dst, i - c.n));
                }
                // Every row samples the same columns.
                ASSERT_EQ(ColumnOf(dst, i), ColumnOf(dst, col));
            }
    }
}

TEST(SquareCrop, EvenGridSide)
{
    for (auto [size, n] : {std::pair{20, 20}, {21, 22}, {35, 36}, {79, 80}, {80, 80}})
        EXPECT_EQ(photo::EvenGridSide(size), n);
}
