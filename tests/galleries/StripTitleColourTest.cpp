// Every picture type the built catalogue carries has a strip title colour of
// its own, and an unknown type falls back to the page's ink, not to black.
#include "galleries/StripTitleColour.h"
#include "content/CatalogueTables.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace {

const std::filesystem::path kTypes = std::filesystem::path(TINTABEL_OUT_DIR) / "content-server/type_cnf.csv";

TEST(StripTitleColour, EveryBuiltTypeHasItsOwnColour)
{
    const auto bytes = testsupport::ReadBytes(kTypes);
    ASSERT_FALSE(bytes.empty()) << kTypes << " is missing: build the default target first";
    const auto types = catalogue::ReadTypeTable(bytes.data(), bytes.size());
    ASSERT_GE(types.size(), 10u);
    for (const auto& type : types)
        EXPECT_TRUE(striptitle::OwnColour(type.titleTextId).has_value())
            << type.name << " (text " << type.titleTextId << ") has no title colour";
}

TEST(StripTitleColour, AnUnknownTypeTakesThePageInk)
{
    for (int id : {0, -1, 500, 516, 99999}) {
        EXPECT_FALSE(striptitle::OwnColour(id).has_value()) << id;
        const te::Color4B c = striptitle::Colour(id);
        EXPECT_EQ(std::tuple(c.r, c.g, c.b, c.a), std::tuple(88, 42, 6, 255)) << id;
    }
}

} // namespace
