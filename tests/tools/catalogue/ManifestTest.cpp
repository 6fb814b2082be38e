#include "CatalogueManifest.h"

#include <gtest/gtest.h>

namespace {

using catbuild::ParseManifest;
using catbuild::Placement;

TEST(Manifest, ReadsEveryFieldAndSkipsCommentsAndBlankLines)
{
    const auto m = ParseManifest("# id,glyph,type,subtype,grid,where,name\n"
                                 "\n"
                                 "10001,1F431,1,1,32,pack,cat face\r\n"
                                 "  # an indented comment\n"
                                 "70065,1F3F3-FE0F-200D-1F308,7,2,36,server, rainbow flag \n"
                                 "980001,1f600,98,0,12,pack,grin");
    ASSERT_TRUE(m.ok()) << m.errors.front();
    ASSERT_EQ(m.entries.size(), 3u);
    const auto& cat = m.entries[0];
    EXPECT_EQ(cat.line, 3);
    EXPECT_EQ(cat.id, 10001);
    EXPECT_EQ(cat.glyph, std::vector<uint32_t>{0x1F431});
    EXPECT_EQ(cat.type, 1);
    EXPECT_EQ(cat.subType, 1);
    EXPECT_EQ(cat.grid, 32);
    EXPECT_EQ(cat.placement, Placement::Pack);
    EXPECT_EQ(cat.name, "cat face");
    const auto& flag = m.entries[1];
    EXPECT_EQ(flag.glyph, (std::vector<uint32_t>{0x1F3F3, 0xFE0F, 0x200D, 0x1F308}));
    EXPECT_EQ(flag.placement, Placement::Server);
    EXPECT_EQ(flag.name, "rainbow flag");
    EXPECT_EQ(catbuild::GlyphToString(flag.glyph), "1F3F3-FE0F-200D-1F308");
    EXPECT_TRUE(m.entries[2].isHalf());
    EXPECT_FALSE(cat.isHalf());
}

struct BadLine
{
    const char* line;
    const char* reason; // a piece of the message
};

void PrintTo(const BadLine& b, std::ostream* os)
{
    *os << b.line;
}

class ManifestBadLine : public testing::TestWithParam<BadLine>
{
};

TEST_P(ManifestBadLine, IsReportedWithItsLineAndLeftOut)
{
    const std::string text = std::string("10001,1F431,1,1,32,pack,cat\n") + GetParam().line + "\n" +
                             "10003,1F436,1,1,32,server,dog\n";
    const auto m = ParseManifest(text);
    ASSERT_EQ(m.errors.size(), 1u);
    EXPECT_EQ(m.errors[0].rfind("line 2: ", 0), 0u) << m.errors[0];
    EXPECT_NE(m.errors[0].find(GetParam().reason), std::string::npos) << m.errors[0];
    // The good lines around it still count.
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[1].id, 10003);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestBadLine,
    testing::Values(
        BadLine{"10002,1F436,1,1,32,pack", "expected 7 fields"},
        BadLine{"10002,1F436,1,1,32,pack,dog,extra", "expected 7 fields"},
        BadLine{"x10002,1F436,1,1,32,pack,dog", "id"}, BadLine{"-5,1F436,1,1,32,pack,dog", "id"},
        BadLine{"20002,1F436,1,1,32,pack,dog", "does not belong to type 1"},
        BadLine{"10000,1F436,1,1,32,pack,dog", "does not belong"},
        BadLine{"990001,1F436,99,1,32,pack,dog", "type 99"},
        BadLine{"2560001,1F436,256,1,32,pack,dog", "type"}, BadLine{"10002,1F43G,1,1,32,pack,dog", "glyph"},
        BadLine{"10002,,1,1,32,pack,dog", "glyph"}, BadLine{"10002,1F1EB--1F1F7,1,1,32,pack,dog", "glyph"},
        BadLine{"10002,D800,1,1,32,pack,dog", "glyph"}, BadLine{"10002,110000,1,1,32,pack,dog", "glyph"},
        BadLine{"10002,1F436,1,256,32,pack,dog", "subtype"}, BadLine{"10002,1F436,1,1,11,pack,dog", "grid"},
        BadLine{"10002,1F436,1,1,101,pack,dog", "grid"}, BadLine{"10002,1F436,1,1,3x,pack,dog", "grid"},
        BadLine{"10002,1F436,1,1,32,cloud,dog", "where"}, BadLine{"10002,1F436,1,1,32,pack,", "name"},
        BadLine{"10001,1F436,1,1,32,pack,dog again", "listed twice"}),
    [](const testing::TestParamInfo<BadLine>& test) { return "case" + std::to_string(test.index); });

} // namespace
