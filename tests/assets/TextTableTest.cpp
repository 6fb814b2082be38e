// The text table: every text the game shows exists in all ten languages, and the
// file survives the game's own CSV reader intact.
#include "StagedContent.h"
#include "content/zbUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace content_ui;

namespace {

using Table = std::vector<std::vector<std::string>>;

Table LoadTexts()
{
    const std::string bytes = ReadFile(StagedPath("res/text_cnf.csv"));
    Table table;
    zbUtil::ParseCsv(table, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), '|');
    return table;
}

std::map<int, std::vector<std::string>> ById(const Table& table)
{
    std::map<int, std::vector<std::string>> out;
    for (const auto& row : table) {
        if (row.empty()) continue;
        out.emplace(std::atoi(row[0].c_str()), row);
    }
    return out;
}

} // namespace

TEST(TextTable, EveryRowHasAnIdAndTenNonEmptyTexts)
{
    const Table table = LoadTexts();
    ASSERT_GT(table.size(), 40u);
    std::set<int> seen;
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), 11u) << "row starting " << (row.empty() ? "" : row[0]);
        const int id = std::atoi(row[0].c_str());
        EXPECT_EQ(row[0], std::to_string(id)) << "the id cell must be a plain decimal number";
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " occurs twice; only the first row would count";
        for (size_t c = 1; c < row.size(); ++c) {
            EXPECT_FALSE(row[c].empty()) << "id " << id << " column " << c;
            EXPECT_EQ(row[c].find_first_of("\r\t"), std::string::npos) << "id " << id << " column " << c;
        }
    }
}

TEST(TextTable, HoldsEveryTextTheGameLooksUp)
{
    const auto texts = ById(LoadTexts());
    // Menu, dialogs, galleries, tutorial, camera, editor, board, and the messages.
    const int used[] = {1,   2,   6,   7,   8,   10,  12,  13,  15,  16,  17,  18,   19,   20,   28,  31,
                        130, 131, 204, 302, 303, 600, 601, 602, 603, 604, 605, 606,  607,  608,  701, 702,
                        809, 810, 811, 812, 813, 814, 815, 816, 817, 818, 819, 850,  851,  852,  853, 940,
                        941, 960, 961, 962, 963, 964, 965, 966, 980, 981, 982, 1000, 1060, 1061, 1062};
    for (int id : used) EXPECT_TRUE(texts.count(id)) << "text " << id << " is missing";
}

TEST(TextTable, EveryCatalogueTypeHasItsTitleAndIcon)
{
    const auto texts = ById(LoadTexts());
    const std::string types = ReadFile(SourcePath("assets/catalogue/types.csv"));
    ASSERT_FALSE(types.empty());
    Table rows;
    zbUtil::ParseCsv(rows, reinterpret_cast<const unsigned char*>(types.data()), int(types.size()), ',');
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3u);
        const int titleId = std::atoi(row[1].c_str());
        EXPECT_TRUE(texts.count(titleId)) << "type " << row[0] << " has no title text " << titleId;
        const std::string icon = "res/type_icon_" + std::to_string(titleId) + ".png";
        EXPECT_FALSE(ReadFile(StagedPath(icon)).empty()) << icon << " is missing";
    }
}

TEST(TextTable, FixedWordingsAndLineBreaks)
{
    const auto texts = ById(LoadTexts());
    ASSERT_TRUE(texts.count(302));
    // English column.
    EXPECT_EQ(texts.at(302)[3], "This picture is still loading. Check your connection and try again.");
    // "#" is the table's line break; the reader turns it into a line feed, and
    // only the multi-line texts carry one.
    const std::set<int> multiLine = {28, 204, 701, 702};
    for (const auto& [id, row] : texts) {
        for (size_t c = 1; c < row.size(); ++c) {
            const bool hasBreak = row[c].find('\n') != std::string::npos;
            EXPECT_EQ(hasBreak, multiLine.count(id) == 1) << "id " << id << " column " << c;
        }
    }
}

// What the host did for the player names its place in every language, or in none.
TEST(TextTable, EveryLanguageNamesThePlaceWhereItsTextHasOne)
{
    const auto texts = ById(LoadTexts());
    const std::set<int> withPlace = {900, 901, 902, 904, 905, 906, 908, 910, 911};
    for (int id = 900; id <= 912; ++id) {
        ASSERT_TRUE(texts.count(id)) << id;
        const auto& row = texts.at(id);
        for (size_t c = 1; c < row.size(); ++c) {
            const size_t at = row[c].find("{place}");
            EXPECT_EQ(at != std::string::npos, withPlace.count(id) == 1) << "id " << id << " column " << c;
            const bool once = at == std::string::npos || row[c].find("{place}", at + 1) == std::string::npos;
            EXPECT_TRUE(once) << "id " << id << " column " << c << " names the place twice";
        }
    }
}
