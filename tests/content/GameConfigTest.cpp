/*
 * Runs the game's catalogue on real files: packaged tables in one scratch folder, downloaded
 * tables and the version record in another. Constructing a GameConfig reads the texts and
 * versions; LoadImagesTypeCnf and LoadImagesCnf then choose between the packaged and the
 * downloaded table by comparing versions. The tests therefore set the net versions after
 * construction and before loading. The later tests draw pictures by sub-type from the loaded
 * tables, with a GameDB telling which pictures are already unlocked.
 */
#include "content/GameConfig.h"
#include "ConfigFixture.h"
#include "content/GameDB.h"
#include "engine/platform/FileUtils.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace configtest;
using namespace testsupport;

namespace {

// A resource folder with the fixture tables, and an empty writable directory.
class GameConfigTest : public ::testing::Test
{
protected:
    // The two folders must differ, since the downloaded tables use the same file names as the
    // packaged ones and a test has to tell which copy was read.
    TempDir res{"config_res"};
    TempDir writable{"config_writable"};

    void SetUp() override
    {
        fs::copy(fs::path(TINTABEL_TEST_DATA) / "config", res.dir(), fs::copy_options::recursive);
        te::FileUtils::instance().setSearchPaths({res.dir().string()});
    }
    // FileUtils is shared by the whole process, so its search paths are emptied or a later test
    // would still look into this test's folder.
    void TearDown() override { te::FileUtils::instance().setSearchPaths({}); }

    void WritePictures(const std::vector<Rec>& recs)
    {
        WriteBytes(res.dir() / "res/images_1_cnf.csv", PictureTable(recs));
        // Remembered lookups are dropped after the packaged table is replaced, so the next load
        // resolves the name anew.
        te::FileUtils::instance().clearPathCache();
    }
};

} // namespace

TEST_F(GameConfigTest, TextsFollowTheLanguageColumn)
{
    struct Case
    {
        int language;
        std::string text100;
    };
    // The numbers are language codes, not column indexes: 1 and 19 are the two Chinese scripts,
    // and 3 and 16 fall back to English like 0.
    const Case cases[] = {{1, "简体"},    {19, "繁體"},      {0, "Hello"}, {3, "Hello"},
                          {2, "Bonjour"}, {4, "Hallo"},      {5, "Hola"},  {11, "Olá"},
                          {7, "Привет"},  {9, "こんにちは"}, {8, "안녕"},  {16, "Hello"}};
    for (const Case& c : cases) {
        GameConfig config(writable.dir().string(), c.language);
        EXPECT_EQ(config.GetText(100), c.text100) << c.language;
        EXPECT_EQ(config.GetText(424242), "null") << c.language;
    }
    GameConfig english(writable.dir().string(), 0);
    EXPECT_EQ(english.TextCount(), 3u);
    EXPECT_EQ(english.GetText(101), "Two\nlines");
    EXPECT_EQ(english.GetTitle(), "Tintabel");
}

TEST_F(GameConfigTest, MissingTablesLeaveAnEmptyCatalogue)
{
    // The search now finds just the empty writable folder, so not one table is there to read.
    te::FileUtils::instance().setSearchPaths({writable.dir().string()});
    GameConfig config(writable.dir().string(), 0);
    EXPECT_EQ(config.GetText(100), "null");
    EXPECT_EQ(config.imagesVer + config.images1Ver + config.typeVer, 0);
    EXPECT_TRUE(config.LoadImagesTypeCnf().empty());
    EXPECT_TRUE(config.LoadImagesCnf(false).empty());
    EXPECT_EQ(config.GetImageType(60001), -1);
    EXPECT_EQ(config.GetImagesTypeInfo(1), nullptr);
}

TEST_F(GameConfigTest, DownloadedTypeTableOnlyWhenNewerAndUsable)
{
    struct Case
    {
        const char* what;
        const char* downloaded; // null: no file
        int netTypeVer;
        std::string firstName;
        size_t count;
    };
    // The packaged version is 5, so a download counts from 6 on. It must also pass as a whole: one
    // bad row costs even its good rows, and the three packaged types are used instead.
    const Case cases[] = {
        {"newer download", "7,700,Downloaded\n", 6, "Downloaded", 1},
        {"download not newer", "7,700,Downloaded\n", 5, "Animals", 3},
        {"newer version but no file", nullptr, 6, "Animals", 3},
        {"newer download without a single type", "garbage\n", 6, "Animals", 3},
        {"blank lines are no fault", "\n7,700,Downloaded\n \n", 6, "Downloaded", 1},
        {"one unparsable row refuses the copy", "7,700,Downloaded\n8,oops,Bad\n", 6, "Animals", 3},
        {"a type id past a record's byte", "7,700,Downloaded\n300,701,Wide\n", 6, "Animals", 3},
    };
    for (const Case& c : cases) {
        // The file of the round before has to go, or the case without a file would load it and
        // find a newer download.
        fs::remove(writable.dir() / "type_cnf.csv");
        if (c.downloaded) WriteFile(writable.dir() / "type_cnf.csv", c.downloaded);
        GameConfig config(writable.dir().string(), 0);
        ASSERT_EQ(config.typeVer, 5) << c.what;
        // Without a saved version record the constructor leaves this at 0. It is compared during
        // the load, so it has to be set before that call.
        config.netTypeVer = c.netTypeVer;
        const auto& types = config.LoadImagesTypeCnf();
        ASSERT_EQ(types.size(), c.count) << c.what;
        EXPECT_EQ(types[0].name, c.firstName) << c.what;
    }
    // The last case's download still lies in the writable folder, but with netTypeVer at 0 it is
    // not newer, so the three packaged types load.
    GameConfig config(writable.dir().string(), 0);
    config.LoadImagesTypeCnf();
    EXPECT_EQ(config.GetImagesTypeInfo(1)->homeRows, 2);
    EXPECT_EQ(config.GetImagesTypeInfo(2)->homeRows, 1);
    EXPECT_EQ(config.LoadImagesTypeCnf().size(), 3u); // a second load does not repeat the rows
}

TEST_F(GameConfigTest, StoredPictureTableOnlyWhenNewerAndWhole)
{
    WritePictures({{1, 101, 0}, {2, 201, 0}});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> stored; // empty: no file
        int netImages1Ver;
        std::vector<int> typeTwo;  // ids of type 2 after the load
        std::vector<int> packaged; // ids the packaged table answers for
    };
    const std::vector<uint8_t> newer = PictureTable({{1, 101, 0}, {2, 201, 0}, {2, 202, 0}});
    std::vector<uint8_t> cut = newer;
    // Cutting three bytes leaves the zlib stream without its full closing checksum, so the table
    // counts as incomplete.
    cut.resize(cut.size() - 3);
    // Picture 202 is in the good download alone and 203 in the bad ones alone, so the ids show
    // which table was taken. The packaged column stays 101 and 201 even when the stored table is
    // used: IsPackagedImage asks about the packaged table, not the loaded one.
    const Case cases[] = {
        {"newer stored table", newer, 5, {201, 202}, {101, 201}},
        {"stored table not newer", newer, 4, {201}, {101, 201}},
        {"newer version but no file", {}, 5, {201}, {101, 201}},
        {"cut-off stored table", cut, 5, {201}, {101, 201}},
        {"records that do not fill the table", PictureTable({{2, 203, 0}}, 6, 2), 5, {201}, {101, 201}},
        {"a record length of 7", PictureTable({{2, 203, 0}}, 7), 5, {201}, {101, 201}},
        {"an id of 0", PictureTable({{2, 203, 0}, {2, 0, 0}}), 5, {201}, {101, 201}},
        {"no record at all", PictureTable({}), 5, {201}, {101, 201}},
    };
    for (const Case& c : cases) {
        fs::remove(writable.dir() / "images_1_cnf.csv");
        if (!c.stored.empty()) WriteBytes(writable.dir() / "images_1_cnf.csv", c.stored);
        GameConfig config(writable.dir().string(), 0);
        ASSERT_EQ(config.images1Ver, 4) << c.what;
        config.netImages1Ver = c.netImages1Ver;
        config.LoadImagesCnf(false);
        std::vector<int> ids;
        for (const Image_s& image : config.GetImagesOfType(2)) ids.push_back(int(image.imageId));
        EXPECT_EQ(ids, c.typeTwo) << c.what;
        for (int id : {101, 201, 202, 203})
            EXPECT_EQ(config.IsPackagedImage(id),
                      std::find(c.packaged.begin(), c.packaged.end(), id) != c.packaged.end())
                << c.what << " " << id;
    }
}

TEST_F(GameConfigTest, VersionsAreReadAndSaved)
{
    GameConfig first(writable.dir().string(), 0);
    EXPECT_EQ(first.imagesVer, 3);
    EXPECT_EQ(first.images1Ver, 4);
    EXPECT_EQ(first.typeVer, 5);
    EXPECT_EQ(first.netImagesVer + first.netImages1Ver + first.netTypeVer, 0);
    first.netImagesVer = 10;
    first.netImages1Ver = 11;
    first.netTypeVer = 12;
    ASSERT_TRUE(first.SaveNetConfigVerInfo());
    // The length 12 is given because the text holds zero bytes, and a plain C string would end
    // after the first byte.
    EXPECT_EQ(ReadFile(writable.dir() / "net_ver_info.data"),
              std::string("\x0a\0\0\0\x0b\0\0\0\x0c\0\0\0", 12));
    EXPECT_FALSE(fs::exists(writable.dir() / "net_ver_info.data.temp"));

    GameConfig second(writable.dir().string(), 0);
    EXPECT_EQ(second.netImagesVer, 10);
    EXPECT_EQ(second.netImages1Ver, 11);
    EXPECT_EQ(second.netTypeVer, 12);

    // A short record is damaged: the downloaded versions stay 0 so the tables are fetched again.
    WriteFile(writable.dir() / "net_ver_info.data", std::string("\x01\x02\x03", 3));
    GameConfig third(writable.dir().string(), 0);
    EXPECT_EQ(third.netImagesVer + third.netImages1Ver + third.netTypeVer, 0);
}

TEST_F(GameConfigTest, RandomPictureBySubType)
{
    // Type 1 holds three pictures of sub-type 4: only its last two may be chosen.
    WritePictures({{1, 101, 4}, {1, 102, 4}, {1, 103, 4}, {2, 201, 4}, {2, 202, 5}, {99, 901, 4}});
    GameConfig config(writable.dir().string(), 0);
    config.LoadImagesTypeCnf();
    config.LoadImagesCnf(false);
    GameDB db(writable.dir().string());

    std::vector<int> offered;
    // Lists the whole draw through the picking function. The first call notes how many candidates
    // there are and picks index 0; the next calls pick index 0, 1, 2 in turn. For sub-type 4 the
    // count is 3 and the answers are 201, 103 and 102. If the function is not called, the count
    // stays 0 and the list is empty.
    auto everyChoice = [&](int subType) {
        offered.clear();
        int count = 0;
        config.getRandomID_by_SubType(subType, db, [&](int n) { return count = n, 0; });
        for (int i = 0; i < count; ++i)
            offered.push_back(config.getRandomID_by_SubType(subType, db, [i](int) { return i; }));
        return offered;
    };
    // Types are walked last to first, pictures last to first.
    EXPECT_EQ(everyChoice(4), (std::vector<int>{201, 103, 102}));
    // Unlocked pictures drop out before the limit of two per type is applied: with 103 gone, type
    // 1 offers 102 and 101, so 101 moves up. Type 2 loses its one picture of sub-type 4.
    db.UnlockImage(103);
    db.UnlockImage(201);
    EXPECT_EQ(everyChoice(4), (std::vector<int>{102, 101}));
    EXPECT_EQ(everyChoice(5), (std::vector<int>{202}));
    EXPECT_EQ(config.getRandomID_by_SubType(9, db, [](int) { return 0; }), 0);
}

TEST_F(GameConfigTest, ShowcaseForANewPlayer)
{
    WritePictures({{1, 60001, 0}, {2, 20001, 0}, {2, 7, 0}});
    GameConfig config(writable.dir().string(), 0);
    // The argument says the player is new. Both showcase pictures then move to NEW_PLAYER_TYPE,
    // 20001 first in spite of the file's order, while 7 stays in type 2.
    config.LoadImagesCnf(true);
    const auto& showcase = config.GetImagesOfType(NEW_PLAYER_TYPE);
    ASSERT_EQ(showcase.size(), 2u);
    EXPECT_EQ(int(showcase[0].imageId), 20001);
    EXPECT_EQ(int(showcase[1].imageId), 60001);
    EXPECT_TRUE(config.GetImagesOfType(1).empty());
    EXPECT_EQ(config.GetImagesByType().count(1), 1u); // its own type still has an entry
    EXPECT_EQ(config.GetImageType(60001), NEW_PLAYER_TYPE);
    EXPECT_EQ(config.GetImageType(7), 2);
}

// The game's catalogue takes its language from the environment the way a
// desktop program does, Chinese split by country.
TEST_F(GameConfigTest, GameInstanceTakesTheLanguageFromTheEnvironment)
{
    struct Case
    {
        const char* lang;
        int language;
        std::string text100;
    };
    const Case cases[] = {{"zh_TW.UTF-8", 19, "繁體"},
                          {"zh_HK", 19, "繁體"},
                          {"zh_CN.UTF-8", 1, "简体"},
                          {"pt_BR.UTF-8", 11, "Olá"},
                          {"fr_FR", 2, "Bonjour"},
                          {"C", 0, "Hello"},
                          {"", 0, "Hello"}};
    te::FileUtils::instance().setWritablePath(writable.dir().string());
    // LC_ALL and LC_MESSAGES outrank LANG, so they are cleared to let LANG decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        // The language is settled when the instance is built, so the old one is dropped after LANG
        // changes.
        GameConfig::DestroyInstance();
        GameConfig* config = GameConfig::GetInstance();
        EXPECT_EQ(config->language, c.language) << c.lang;
        EXPECT_EQ(config->GetText(100), c.text100) << c.lang;
    }
    GameConfig::DestroyInstance();
    unsetenv("LANG");
}

TEST_F(GameConfigTest, PictureOfTheDayFollowsTheLocalDate)
{
    // Six types with two featured candidates each (sub-type 2), and one that is not.
    WriteFile(res.dir() / "res/type_cnf.csv", "1,200,A\n2,201,B\n3,202,C\n4,203,D\n5,204,E\n6,205,F\n");
    std::vector<Rec> recs;
    std::vector<int> candidates;
    // Gives twelve candidates: 101, 102, 201, 202 and so on up to 602.
    for (int type = 1; type <= 6; ++type)
        for (int k = 1; k <= 2; ++k) {
            recs.push_back({type, type * 100 + k, 2});
            candidates.push_back(type * 100 + k);
        }
    // Sub-type 1 keeps 399 out of the candidates, so a pick of it would fail the test.
    recs.push_back({3, 399, 1});
    WritePictures(recs);

    // Each start reads the tables afresh, as the game does.
    auto pickOn = [&](int day) {
        GameConfig config(writable.dir().string(), 0);
        config.LoadImagesTypeCnf();
        config.LoadImagesCnf(false);
        GameDB db(writable.dir().string());
        return config.getDayID_by_SubType(2, day, db);
    };
    // Day codes: (years since 1900) * 1000 + day of the year.
    const int days[] = {126364, 127000, 127001, 127002, 128059, 128060, 199000};
    // No picture has the id 0, so the first day passes the comparison with the day before.
    int previous = 0;
    // Days count from 0 within a year. The list crosses a new year from 126364 to 127000, the last
    // but one day of 2026 and the first of 2027, and a leap day from 128059 to 128060, 29 February
    // and 1 March 2028.
    for (int day : days) {
        const int id = pickOn(day);
        EXPECT_EQ(pickOn(day), id) << "a second start on day " << day;
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), id), candidates.end()) << id;
        EXPECT_NE(id, previous) << "day " << day << " repeats the day before it in the table";
        previous = id;
    }

    // Over a year every candidate has its days: the choice is among all of them.
    GameConfig config(writable.dir().string(), 0);
    config.LoadImagesTypeCnf();
    config.LoadImagesCnf(false);
    GameDB db(writable.dir().string());
    std::map<int, int> daysOf;
    // Twelve candidates over 365 days get about 30 days each on average, so more than 10 is a
    // loose bound.
    for (int day = 127000; day < 127365; ++day) ++daysOf[config.getDayID_by_SubType(2, day, db)];
    EXPECT_EQ(daysOf.size(), candidates.size());
    for (const auto& [id, count] : daysOf) EXPECT_GT(count, 10) << id;

    // A started picture leaves the draw; the day's pick is then one of the others.
    const int today = config.getDayID_by_SubType(2, 127000, db);
    db.UnlockImage(today);
    const int instead = config.getDayID_by_SubType(2, 127000, db);
    EXPECT_NE(instead, today);
    EXPECT_NE(instead, 0);

    // DayPick answers an index, so it must stay below the count; a count of 0 gives 0.
    for (int count : {1, 2, 7, 1000}) EXPECT_LT(GameConfig::DayPick(127000, count), count);
    EXPECT_EQ(GameConfig::DayPick(127000, 0), 0);
}
