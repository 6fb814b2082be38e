/*
 * Feeds the catalogue's table readers with byte buffers built in memory and compares the parsed
 * rows, so no folder or game object is involved. The text, type and JSON version tables are
 * written out as literals, while picture tables come from the fixture's PictureTable, which
 * compresses them. Picture records land in two maps, one grouped by type and one keyed by id, and
 * the tests look into both. Lenient reading skips rows it cannot use, whereas strict reading
 * refuses the whole table and leaves the caller's output as it was.
 */
#include "content/CatalogueTables.h"
#include "ConfigFixture.h"

#include <gtest/gtest.h>

using namespace configtest;
using namespace catalogue;

namespace {
std::vector<uint8_t> B(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Keeps the order of the stored list, so the comparisons check the order of the pictures as well
// as their presence. A type without an entry gives an empty list.
std::vector<int> Ids(const PicturesByType& m, int type)
{
    std::vector<int> ids;
    auto it = m.find(type);
    if (it != m.end())
        for (const Image_s& r : it->second) ids.push_back(int(r.imageId)); // a copy: the record is packed
    return ids;
}
} // namespace

TEST(CatalogueTables, TextTableKeepsFirstRowAndSkipsJunk)
{
    // Row 7 comes twice and its first version must win; the blank line and the row whose id is not
    // a number are dropped. The cells after the id fill the columns from 0, so English is column
    // 2, and the # in it becomes a line feed. The spaces around 9 do not spoil the id.
    const auto bytes = B("7|zh|tw|Hi#there|fr|de|es|pt|ru|ja|ko\n7|x|x|Again|x|x|x|x|x|x|x\n"
                         "\nname|not a row\n8|a|b|English only\n 9 |q|w|e|r|t|y|u|i|o|p");
    TextTable t;
    ReadTextTable(bytes.data(), bytes.size(), t);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[7].columns[2], "Hi\nthere");
    EXPECT_EQ(t[7].columns[9], "ko");
    EXPECT_EQ(t[8].columns[1], "b");
    EXPECT_EQ(t[8].columns[4], "English only"); // missing cells take the English text
    EXPECT_EQ(t[9].columns[9], "p");            // a last line without a line feed still counts
}

TEST(CatalogueTables, TypeRows)
{
    struct Case
    {
        std::string row;
        bool kept;
        int typeId, titleTextId, homeRows;
        std::string name;
    };
    // A row needs three cells and a number for its id. The fourth cell falls back to 1 when it is
    // absent, not a number or 0.
    const Case cases[] = {
        {"3,300,Birds", true, 3, 300, 1, "Birds"},
        {"3,300,Birds,2", true, 3, 300, 2, "Birds"},
        {"3,300,Birds,many", true, 3, 300, 1, "Birds"},
        {"3,300,Birds,0", true, 3, 300, 1, "Birds"},
        {"3,300,Two#words", true, 3, 300, 1, "Two\nwords"},
        {"3,300", false, 0, 0, 0, ""},
        {"x,300,Birds", false, 0, 0, 0, ""},
        {"", false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto bytes = B(c.row + "\n");
        const auto types = ReadTypeTable(bytes.data(), bytes.size());
        ASSERT_EQ(types.size(), c.kept ? 1u : 0u) << c.row;
        if (!c.kept) continue;
        EXPECT_EQ(types[0].typeId, c.typeId) << c.row;
        EXPECT_EQ(types[0].titleTextId, c.titleTextId) << c.row;
        EXPECT_EQ(types[0].homeRows, c.homeRows) << c.row;
        EXPECT_EQ(types[0].name, c.name) << c.row;
    }
}

TEST(CatalogueTables, PictureTableAndTheNewPlayerShowcase)
{
    const std::vector<Rec> recs = {{1, 60001, 0}, {1, 11, 2}, {2, 20001, 0},
                                   {99, 5, 0},    {1, 11, 7}, {2, 12, 0}};
    struct Case
    {
        const char* what;
        bool newPlayer;
        std::vector<int> type1, type2, type99;
        int showcaseType;
    };
    // For a new player 60001 and 20001 leave their own types for type 99. There 20001 comes first
    // although the file lists it later, and both stand before the file's own record 5. The
    // repeated 11 stays twice in its list.
    const Case cases[] = {
        {"returning player", false, {60001, 11, 11}, {20001, 12}, {5}, 1},
        {"new player", true, {11, 11}, {12}, {20001, 60001, 5}, 99},
    };
    for (const Case& c : cases) {
        const auto file = PictureTable(recs);
        PicturesByType byType;
        PicturesById byId;
        ASSERT_TRUE(ReadPictureTable(file.data(), file.size(), c.newPlayer, byType, byId)) << c.what;
        EXPECT_EQ(Ids(byType, 1), c.type1) << c.what;
        EXPECT_EQ(Ids(byType, 2), c.type2) << c.what;
        EXPECT_EQ(Ids(byType, 99), c.type99) << c.what;
        EXPECT_EQ(byId.at(60001).typeId, c.showcaseType) << c.what;
        EXPECT_EQ(byId.at(11).subType, 2) << c.what; // the first record of a repeated id
    }
}

TEST(CatalogueTables, PictureTableLayoutsFromOtherWriters)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
        bool ok, strictOk;
        std::vector<int> type1;
    };
    std::vector<uint8_t> corrupt = PictureTable({{1, 1, 0}});
    // The last byte belongs to the checksum that ends a zlib stream, so flipping it makes the
    // decompression fail.
    corrupt.back() ^= 0xFF;
    const Case cases[] = {
        {"whole 6-byte records", PictureTable({{1, 1, 0}, {1, 2, 0}}), true, true, {1, 2}},
        {"longer records use their first 6 bytes",
         PictureTable({{1, 1, 0}, {1, 2, 0}}, 9),
         true,
         false,
         {1, 2}},
        {"a trailing fragment is ignored", PictureTable({{1, 1, 0}}, 6, 5), true, false, {1}},
        {"an id of 0 or below", PictureTable({{1, 1, 0}, {1, -4, 0}}), true, false, {1, -4}},
        {"no record", PictureTable({}), true, false, {}},
        {"record length below 6", PictureTable({{1, 1, 0}}, 5), false, false, {}},
        {"record length 0 would never advance", PictureTable({{1, 1, 0}}, 0), false, false, {}},
        {"corrupt stream", corrupt, false, false, {}},
        {"too short for a length word", {1, 0}, false, false, {}},
    };
    for (const Case& c : cases) {
        for (TableCheck check : {TableCheck::Lenient, TableCheck::Strict}) {
            const bool ok = check == TableCheck::Strict ? c.strictOk : c.ok;
            // The entry for type 42 marks the output: a refused read has to leave it there, which
            // an empty map could not show.
            PicturesByType byType = {{42, {}}};
            PicturesById byId;
            EXPECT_EQ(ReadPictureTable(
                          c.file.data(), c.file.size(), [] { return false; }, byType, byId, check),
                      ok)
                << c.what;
            if (ok)
                EXPECT_EQ(Ids(byType, 1), c.type1) << c.what;
            else
                EXPECT_EQ(byType.count(42), 1u) << c.what; // untouched
        }
    }
}

TEST(CatalogueTables, StrictTypeTableRefusesWhatLenientSkips)
{
    struct Case
    {
        std::string table;
        size_t lenientTypes;
        bool strictOk;
    };
    // Blank lines pass in both modes. Strict wants at least one type, no unreadable row and type
    // ids from 0 to 255, while lenient still takes 256 and -1.
    const Case cases[] = {
        {"1,100,A\n2,101,B,2\n", 2, true},
        {"\n1,100,A\n  \n\n", 1, true},
        {"1,100,A\n2,101\n", 1, false},
        {"1,100,A\nx,101,B\n", 1, false},
        {"1,100,A\n2,y,B\n", 1, false},
        {"1,100,A\n256,101,B\n", 2, false},
        {"-1,100,A\n", 1, false},
        {"255,100,A\n0,101,B\n", 2, true},
        {"\n\n", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        const auto bytes = B(c.table);
        EXPECT_EQ(ReadTypeTable(bytes.data(), bytes.size()).size(), c.lenientTypes) << c.table;
        std::vector<ImagesType_s> types = {ImagesType_s{}};
        EXPECT_EQ(ReadTypeTable(bytes.data(), bytes.size(), TableCheck::Strict, types), c.strictOk)
            << c.table;
        if (!c.strictOk) {
            EXPECT_EQ(types.size(), 1u) << c.table; // untouched
        }
    }
}

TEST(CatalogueTables, Versions)
{
    struct Case
    {
        std::string json;
        bool ok;
        TableVersions v;
    };
    // A field that is absent, a string or a fraction reads as 0. Text that is not a whole JSON
    // object fails and sets all three to 0, which the starting 9s make visible.
    const Case cases[] = {
        {R"({"images_ver":3,"images1_ver":4,"type_ver":5})", true, {3, 4, 5}},
        {R"({"type_ver":5})", true, {0, 0, 5}},
        {R"({"images_ver":"3","type_ver":2.5})", true, {0, 0, 0}},
        {"[1,2,3]", false, {0, 0, 0}},
        {"{\"images_ver\":3", false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TableVersions v{9, 9, 9};
        EXPECT_EQ(ReadVersionJson(c.json, v), c.ok) << c.json;
        EXPECT_EQ(v.imagesVer, c.v.imagesVer) << c.json;
        EXPECT_EQ(v.images1Ver, c.v.images1Ver) << c.json;
        EXPECT_EQ(v.typeVer, c.v.typeVer) << c.json;
    }

    // Three little-endian words in order: 300 is 44 + 1 * 256, hence the bytes 44, 1, 0, 0, and -1
    // is four bytes of 0xFF.
    const auto bytes = EncodeNetVersions({7, -1, 300});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 44, 1, 0, 0}));
    TableVersions net{1, 1, 1};
    // One byte short of 12 is refused and, unlike a failed JSON read, leaves the old values.
    EXPECT_FALSE(ReadNetVersions(bytes.data(), 11, net));
    EXPECT_EQ(net.typeVer, 1);
    ASSERT_TRUE(ReadNetVersions(bytes.data(), bytes.size(), net));
    EXPECT_EQ(net.images1Ver, -1);
    EXPECT_EQ(net.typeVer, 300);
}
