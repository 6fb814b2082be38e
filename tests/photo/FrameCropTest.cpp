// The camera frame conversion, byte for byte.
#include "photo/core/FrameConversion.h"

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
