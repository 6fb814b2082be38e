// Search: how text folds, the name tables' reader and writer, the ranking on a
// small fixture, and queries in the ten languages over the catalogue the
// build made (its CLDR names, its type titles).
#include "content/PictureSearch.h"
#include "content/GameConfig.h"
#include "content/PictureNames.h"
#include "content/SearchText.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(SearchText, FoldsCaseAccentsWidthAndKana)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Cat Face", "cat face"},
        {"Tête de CHAT", "tete de chat"},
        {"Straße", "strasse"},
        {"Œuf ÆSIR", "oeuf aesir"},
        {"e\xCC\x81te", "ete"},           // a decomposed accent
        {"Ёлка ЛЕВ", "елка лев"},         // ё as е, Cyrillic upper case
        {"ＣＡＴ　ｆａｃｅ", "cat face"}, // full-width letters and space
        {"ネコの顔", "ねこの顔"},         // katakana as hiragana
        {"flag: France", "flag france"},
        {"chauve-souris", "chauve souris"},
        {"  «a»…  b  ", "a b"},
        {"旗：法国", "旗 法国"},
        {"ok\xFF\xC3", "ok"}, // bytes that are not UTF-8
        {"", ""},
        {" ,;- ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(searchtext::Fold(in), out) << in;
}

TEST(SearchText, EndingsComeOffWhereALanguageInflectsAndLeaveAStem)
{
    struct Case
    {
        const char* language;
        const char* word;
        const char* stem;
    };
    const Case cases[] = {
        {"ru", "кошка", "кошк"},  {"ru", "кошками", "кошк"}, {"ru", "мышь", "мыш"},
        {"ru", "кот", "кот"},     {"ru", "оса", "оса"}, // two letters are too few for a stem
        {"de", "katzen", "katz"}, {"fr", "chevaux", "chev"}, {"fr", "cheval", "chev"},
        {"es", "leones", "leon"}, {"pt", "limoes", "lim"},   {"pt", "limao", "lim"},
        {"en", "foxes", "fox"},   {"en", "cat", "cat"},      {"ja", "ねこ", "ねこ"},
        {"", "cats", "cats"}, // no language, no endings
    };
    for (const Case& c : cases) EXPECT_EQ(searchtext::Endings(c.language).Strip(c.word), c.stem) << c.word;
    const searchtext::Endings ru("ru");
    EXPECT_TRUE(ru.IsEnding(""));
    EXPECT_TRUE(ru.IsEnding("и"));
    EXPECT_FALSE(ru.IsEnding("елек"));
    EXPECT_FALSE(searchtext::Endings("zh_Hans").IsEnding("s"));
}

TEST(PictureNames, TableRoundTripsAndRefusesWhatItCannotTrust)
{
    const std::vector<std::pair<int, std::string>> rows = {
        {10001, "cat face"}, {70001, "flag: France"}, {10002, "a|b\nc"}, {10003, "猫脸"}};
    const std::string bytes = catalogue::EncodeNameTable(rows);
    catalogue::PictureNames names;
    catalogue::ReadNameTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), names);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names[70001], "flag: France");
    EXPECT_EQ(names[10002], "a b c");
    EXPECT_EQ(names[10003], "猫脸");

    // Only the good rows count; the first row of an id wins.
    const std::string hostile = "5|five\r\n"
                                "5|again\n"
                                "0|zero\n"
                                "-3|minus\n"
                                "x|letters\n"
                                "6|\n"
                                "7|bad \xC3\n"
                                "8|two|cells\n"
                                "9|" +
                                std::string(catalogue::kMaxNameBytes + 1, 'n') +
                                "\n"
                                "\n"
                                "10|ten";
    catalogue::PictureNames read;
    catalogue::ReadNameTable(reinterpret_cast<const uint8_t*>(hostile.data()), hostile.size(), read);
    EXPECT_EQ(read, (catalogue::PictureNames{{5, "five"}, {10, "ten"}}));

    // A name cut to size keeps whole characters.
    const std::string longName = catalogue::EncodeNameTable({{1, std::string(199, 'a') + "é"}});
    EXPECT_EQ(longName, "1|" + std::string(199, 'a') + "\n");
    EXPECT_EQ(catalogue::NameTableFile(9), "picture_names_ja.csv");
    EXPECT_EQ(catalogue::NameTableFile(42), "picture_names_en.csv");
}

TEST(PictureSearch, RanksWholeStartsThenWordsThenTypes)
{
    const PictureSearch search({{1, 1, "baby chick"},
                                {2, 1, "chicken"},
                                {3, 2, "chick pea"},
                                {4, 2, "peach"},
                                {5, 1, ""},
                                {6, 2, "猫脸"}},
                               {{1, "Animals"}, {2, "Food"}});
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"chick", {2, 3, 1}},   // names starting with it, then a word inside
        {"CHICK P", {3}},       // every word must match
        {"pea", {4, 3}},        // "peach" starts with it, "chick pea" holds it
        {"each", {}},           // not at a word's start
        {"food chick", {3}},    // a word by the type, one by the name
        {"animals", {1, 2, 5}}, // by type alone, even without a name
        {"anim chick", {1, 2}}, // name and type together
        {"脸", {6}},            // a CJK word anywhere in the name
        {"food 脸", {6}},
        {"  ", {}},
        {"zebra", {}},
    };
    for (const auto& [query, ids] : cases) EXPECT_EQ(search.Find(query), ids) << query;
}

TEST(PictureSearch, AnotherFormOfAWordFindsItButAWordStartingAlikeDoesNot)
{
    struct Case
    {
        const char* language;
        std::vector<PictureSearch::Picture> pictures;
        std::vector<std::pair<std::string, std::vector<int>>> queries;
    };
    const Case cases[] = {
        {"ru",
         {{1, 1, "морда кошки"}, {2, 1, "кошка"}, {3, 1, "кошелёк"}, {4, 1, "летучая мышь"}},
         {{"кошка", {2, 1}}, // the whole word first, then the other form
          {"кошки", {1, 2}},
          {"кош", {2, 3, 1}}, // a start as typed finds as before
          {"мыши", {4}},
          {"кошкой мышь", {}}}},
        {"en",
         {{1, 1, "hamster"}, {2, 1, "hamburger"}, {3, 1, "cat"}, {4, 1, "catfish"}},
         {{"hams", {1}}, // typed on the way to "hamster": not "ham" + s
          {"cats", {3}},
          {"cat", {3, 4}}}},
        {"fr",
         {{1, 1, "souris"}, {2, 1, "chat qui sourit"}, {3, 1, "tête de cheval"}},
         {{"souris", {1}}, {"chevaux", {3}}}},
        {"", {{1, 1, "cat"}}, {{"cats", {}}}},
    };
    for (const Case& c : cases) {
        const PictureSearch search(c.pictures, {{1, "Type"}}, c.language);
        for (const auto& [query, ids] : c.queries)
            EXPECT_EQ(search.Find(query), ids) << c.language << ": " << query;
    }
}

// ---- the built catalogue

constexpr int kAnimals = -1; // every picture of type 1, in table order

struct Query
{
    const char* text;
    std::vector<int> ids;
};

struct Language
{
    int code; // platform language code
    std::vector<Query> queries;
};

class BuiltSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path pack = std::filesystem::path(TINTABEL_STAGE_DIR) / "pack";
        ASSERT_TRUE(std::filesystem::exists(pack / "res/picture_names_en.csv")) << "build the content first";
        te::FileUtils::instance().setSearchPaths({pack.string()});
    }
    void TearDown() override { te::FileUtils::instance().setSearchPaths({}); }
};

TEST_F(BuiltSearch, FindsByNameAndTypeInTenLanguages)
{
    // In each: a prefix, a word inside a name, accents or another form of a
    // letter, a substring (CJK) or several words, the animals' type title,
    // and nothing found.
    const Language languages[] = {
        {0,
         {{"hams", {10004}},
          {"chick", {10015, 10016, 10071}},
          {"çät fàce", {10001, 980008, 60066, 60067, 60068, 60069}},
          {"Animals", {kAnimals}},
          {"xyzzy", {}}}},
        {2,
         {{"grenou", {10013, 980004}},
          {"souris", {10003, 10019}},
          {"TETE DE CHAT", {10001, 980008}},
          {"chevaux", {10023, 10060, 40048}},
          {"Animaux", {kAnimals}},
          {"qwxz", {}}}},
        {4,
         {{"hamst", {10004}},
          {"Frankr", {70001}},
          {"marienkafer", {10029}},
          {"MÄUSE", {10003}},
          {"Bären", {10006, 980006}},
          {"Tiere", {kAnimals}},
          {"qqqq", {}}}},
        {5,
         {{"hamst", {10004}},
          {"perro", {10002, 980030}},
          {"RATON", {10003}},
          {"ratones", {10003}},
          {"Animales", {kAnimals}},
          {"zzzz", {}}}},
        {11,
         {{"camund", {10003}},
          {"cachorro", {20041, 10002, 980030}},
          {"leao", {10010, 80028}},
          {"limões", {20006}},
          {"Animais", {kAnimals}},
          {"xxxx", {}}}},
        {7,
         {{"хомяк", {10004}},
          {"кошки", {10001, 10051, 980008}}, // and "кошка", another form
          {"кошка", {10051, 10001, 980008}},
          {"мышь", {10003, 10019}},
          {"елка", {100013, 980014, 100024}},
          {"ЛЕВ", {80028}},
          {"Животные", {kAnimals}},
          {"щщщ", {}}}},
        {1,
         {{"仓", {10004}},
          {"鼠", {10003, 10004, 10044, 10049}},
          {"旗：法国", {70001}},
          {"动物", {kAnimals}},
          {"无此", {}}}},
        {19,
         {{"倉鼠", {10004}},
          {"法國", {70001}},
          {"貓", {10001, 10018, 10051, 980008, 980009, 10007, 60067, 60068, 60069, 980005}},
          {"動物", {kAnimals}},
          {"沒有", {}}}},
        {9,
         {{"ハムスター", {10004}},
          {"フランス", {70001}},
          {"ぱんだ", {10007, 980005}},
          {"どうぶつ", {kAnimals}},
          {"ぬぬぬ", {}}}},
        {8,
         {{"햄스터", {10004}},
          {"양이", {10001, 10051, 60066, 60067, 60068, 60069, 980008}},
          {"프랑스", {70001}},
          {"동물", {kAnimals}},
          {"없음", {}}}},
    };
    for (const Language& language : languages) {
        GameConfig config("", language.code);
        config.LoadImagesTypeCnf();
        config.LoadImagesCnf(false);
        std::vector<int> animals;
        for (const Image_s& image : config.GetImagesOfType(1)) animals.push_back(int(image.imageId));
        const PictureSearch search = config.MakePictureSearch();
        EXPECT_GT(search.size(), 700u);
        for (const Query& q : language.queries) {
            const std::vector<int> expected = q.ids == std::vector<int>{kAnimals} ? animals : q.ids;
            EXPECT_EQ(search.Find(q.text), expected) << "language " << language.code << ": " << q.text;
        }
    }
}

TEST_F(BuiltSearch, EveryPictureHasANameInEveryLanguage)
{
    for (int code : {0, 1, 19, 2, 4, 5, 11, 7, 9, 8}) {
        GameConfig config("", code);
        config.LoadImagesTypeCnf();
        config.LoadImagesCnf(false);
        for (const auto& [type, images] : config.GetImagesByType())
            for (const Image_s& image : images)
                EXPECT_FALSE(config.GetImageName(image.imageId).empty()) << code << " " << image.imageId;
    }
    GameConfig french("", 2);
    EXPECT_EQ(french.GetImageName(10001), "tête de chat");
    GameConfig japanese("", 9);
    EXPECT_EQ(japanese.GetImageName(70001), "旗: フランス");
}

} // namespace
