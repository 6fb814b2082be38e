#include "PackFixture.h"
#include "pack/Crc32.h"
#include "pack/UnZip.h"

#include <gtest/gtest.h>

using namespace packtest;

TEST(Crc32, MatchesTheStandardCheckValues)
{
    struct Case
    {
        std::string text;
        uint32_t crc;
    };
    const Case cases[] = {{"", 0u},
                          {"a", 0xE8B7BE43u},
                          {"123456789", 0xCBF43926u},
                          {"res/draw_tool.csb", Crc("res/draw_tool.csb")}};
    for (const Case& c : cases) {
        EXPECT_EQ(crc32_calc_buffer(c.text.data(), unsigned(c.text.size())), c.crc) << c.text;
        EXPECT_EQ(crc32_calc_buffer(c.text), c.crc) << c.text;
    }
    EXPECT_EQ(crc32_calc_buffer(nullptr, 0), 0u);
}

TEST(UnZip, AnswersExactlyTheDeclaredLengthOrNull)
{
    const std::vector<uint8_t> raw = Bytes("colour by number, colour by number, colour by number");
    const std::vector<uint8_t> z = Deflate(raw);
    std::vector<uint8_t> corrupt = z;
    corrupt[corrupt.size() / 2] ^= 0x55;
    const std::vector<uint8_t> empty = Deflate({});

    struct Case
    {
        const char* what;
        const std::vector<uint8_t>* stream;
        int sourceLength;
        int length;
        bool ok;
    };
    const int n = int(raw.size());
    const Case cases[] = {
        {"exact length", &z, int(z.size()), n, true},
        {"buffer too small", &z, int(z.size()), n - 1, false},
        {"stream shorter than declared", &z, int(z.size()), n + 1, false},
        {"truncated stream", &z, int(z.size()) - 3, n, false},
        {"corrupt stream", &corrupt, int(corrupt.size()), n, false},
        {"negative length", &z, int(z.size()), -1, false},
        {"negative source length", &z, -5, n, false},
        {"length beyond what deflate can reach", &z, int(z.size()), 1 << 30, false},
        {"empty stream into zero bytes", &empty, int(empty.size()), 0, true},
    };
    for (const Case& c : cases) {
        auto out = UnZip(c.stream->data(), c.sourceLength, c.length);
        EXPECT_EQ(out != nullptr, c.ok) << c.what;
        if (out && c.length > 0) {
            EXPECT_EQ(std::vector<uint8_t>(out.get(), out.get() + c.length), raw) << c.what;
        }
    }
    EXPECT_EQ(UnZip(nullptr, 10, 10), nullptr);
}
