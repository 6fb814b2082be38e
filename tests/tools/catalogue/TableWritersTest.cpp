// The tables the builder writes, read back through the game's own readers,
// and the catalogue-wide rules checked before anything is written.
#include "TableWriters.h"
#include "CatalogueCheck.h"
#include "content/CatalogueTables.h"

#include <gtest/gtest.h>

namespace {

using namespace catbuild;

TEST(TableWriters, PictureTableReadsBackInOrderThroughTheGameReader)
{
    const std::vector<ImageRecord> records = {
        {1, 10001, 1}, {98, 980002, 0}, {1, 10002, 2}, {13, 130001, 255}};
    const std::vector<uint8_t> table = EncodeImagesTable(records);
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
    ASSERT_TRUE(catalogue::ReadPictureTable(table.data(), table.size(), false, byType, byId));
    ASSERT_EQ(byType[1].size(), 2u);
    EXPECT_EQ(int(byType[1][0].imageId), 10001);
    EXPECT_EQ(int(byType[1][1].imageId), 10002);
    EXPECT_EQ(byType[1][1].subType, 2);
    EXPECT_EQ(byId.at(980002).typeId, 98);
    EXPECT_EQ(byId.at(130001).subType, 255);
    EXPECT_EQ(byId.size(), 4u);
    EXPECT_EQ(EncodeImagesTable(records), table) << "the same records give the same bytes";
}

TEST(TableWriters, TypeTableParsesAndReadsBackThroughTheGameReader)
{
    const TypeTable t = ParseTypeTable("# typeId,titleTextId,name,homeRows\n"
                                       "99,515,New,1\n"
                                       "\n"
                                       "1,501,Animals,2\r\n"
                                       "98,514, Mirror \n");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    const std::string encoded = EncodeTypeTable(t.rows);
    EXPECT_EQ(encoded, "99,515,New,1\n1,501,Animals,2\n98,514,Mirror,1\n");
    const auto rows =
        catalogue::ReadTypeTable(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].typeId, 1);
    EXPECT_EQ(rows[1].titleTextId, 501);
    EXPECT_EQ(rows[1].name, "Animals");
    EXPECT_EQ(rows[1].homeRows, 2);
}

TEST(TableWriters, TypeTableReportsBadRows)
{
    const char* bad[] = {"1,501",          "0,501,Zero", "256,501,Big", "1,x,Animals",    "1,501,",
                         "1,501,Two#Rows", "1,501,A,0",  "1,501,A,5",   "1,501,A,1,extra"};
    for (const char* row : bad) {
        const TypeTable t = ParseTypeTable(std::string("2,502,Food\n") + row + "\n");
        EXPECT_EQ(t.errors.size(), 1u) << row;
        EXPECT_EQ(t.rows.size(), 1u) << row;
    }
    EXPECT_EQ(ParseTypeTable("1,501,A\n1,502,B\n").errors.size(), 1u) << "a type listed twice";
}

TEST(TableWriters, VersionsRoundTripAndRejectMissingMembers)
{
    Versions v;
    ASSERT_TRUE(ParseVersions(R"({"images_ver": 3, "images1_ver": 4, "type_ver": 5})", v, nullptr));
    catalogue::TableVersions read;
    ASSERT_TRUE(catalogue::ReadVersionJson(EncodeVersions(v), read));
    EXPECT_EQ(read.imagesVer, 3);
    EXPECT_EQ(read.images1Ver, 4);
    EXPECT_EQ(read.typeVer, 5);
    for (const char* bad : {"", "[]", R"({"images_ver": 1, "images1_ver": 1})",
                            R"({"images_ver": 1, "images1_ver": -1, "type_ver": 1})",
                            R"({"images_ver": "1", "images1_ver": 1, "type_ver": 1})"}) {
        std::string why;
        EXPECT_FALSE(ParseVersions(bad, v, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

ManifestEntry Pic(int id, Placement where)
{
    ManifestEntry e;
    e.id = id;
    e.type = id / 10000;
    e.placement = where;
    e.line = 1;
    return e;
}

TEST(CatalogueCheck, FindsEveryBrokenRule)
{
    const std::vector<TypeRow> types = {
        {99, 515, "New", 1}, {1, 501, "Animals", 1}, {2, 502, "Food", 1}, {6, 506, "Faces", 1}};
    std::vector<ManifestEntry> good = {Pic(10021, Placement::Pack),   Pic(10001, Placement::Pack),
                                       Pic(10002, Placement::Server), Pic(20001, Placement::Pack),
                                       Pic(20002, Placement::Pack),   Pic(60001, Placement::Pack),
                                       Pic(60004, Placement::Pack)};
    EXPECT_TRUE(CheckCatalogue(good, types).empty());

    struct Case
    {
        const char* what;
        std::vector<ManifestEntry> entries;
        const char* expected;
    };
    auto without = [&](int id) {
        auto v = good;
        std::erase_if(v, [&](const ManifestEntry& e) { return e.id == id; });
        return v;
    };
    auto with = [&](ManifestEntry e) {
        auto v = good;
        v.push_back(e);
        return v;
    };
    auto moved = [&](int id) {
        auto v = good;
        for (auto& e : v)
            if (e.id == id) e.placement = Placement::Server;
        return v;
    };
    const Case cases[] = {
        {"unknown type", with(Pic(30001, Placement::Pack)), "type 3, which the type table does not list"},
        {"missing showcase", without(60004), "showcase picture 60004 is missing"},
        {"showcase not packed", moved(20001), "showcase picture 20001 must be packed"},
        {"too few packed", moved(10001), "type 1 (Animals) has 1 packed pictures"},
        {"banner not packed", with([&] {
             ManifestEntry e = Pic(10003, Placement::Server);
             e.subType = 2;
             return e;
         }()),
         "banner picture 10003 must be packed"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckCatalogue(c.entries, types);
        ASSERT_FALSE(problems.empty()) << c.what;
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << problems.front();
    }
    auto withEmptyType = types;
    withEmptyType.push_back({13, 513, "Music", 1});
    ASSERT_EQ(CheckCatalogue(good, withEmptyType).size(), 1u);
    EXPECT_NE(CheckCatalogue(good, withEmptyType)[0].find("type 13 (Music) has no pictures"),
              std::string::npos);
}

} // namespace
