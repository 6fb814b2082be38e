// The finished card through the real game: a photo picture finished by two
// bucket taps replays on the card and ends at its works image; leaving after
// the card writes and sends what leaving before it does; Next picture opens
// the picture the catalogue and the player's works suggest.
#include "GalleryRun.h"

#include "board/FinishCard.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"
#include "support/Files.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>

using namespace e2e;

namespace {

constexpr float kW = 720, kH = 1280;

// How many of the picture's cells the card's replay in `shot` shows in
// their works image colour.
int CellsAsWorks(const te::Image& shot, const te::Image& works)
{
    const te::Rect box = FinishCard::ReplayBox(te::Size(kW, kH), works.width, works.height);
    const float cw = box.size.width / float(works.width), ch = box.size.height / float(works.height);
    int same = 0;
    for (int row = 0; row < works.height; ++row)
        for (int x = 0; x < works.width; ++x) {
            const float px = box.origin.x + (float(x) + 0.5f) * cw;
            const float pyUp = box.origin.y + box.size.height - (float(row) + 0.5f) * ch;
            const uint8_t* s = shot.pixel(int(px), int(kH - pyUp));
            const uint8_t* w = works.pixel(x, row);
            same += Near(s, w[0], w[1], w[2], 6);
        }
    return same;
}

// The scenario's script up to the fill that finishes the picture, then `rest`.
std::string FinishThen(const std::string& rest)
{
    testsupport::Scenario s;
    std::string error;
    EXPECT_TRUE(testsupport::LoadScenario("finish_a_small_picture", s, error)) << error;
    const std::string script = testsupport::ReadFile(s.script);
    const std::string last = "tap @hint_pulse\n";
    const size_t at = script.rfind(last);
    EXPECT_NE(at, std::string::npos);
    return script.substr(0, at + last.size()) + rest;
}

std::vector<std::string> WithScript(std::vector<std::string> args, const fs::path& script)
{
    const auto it = std::find(args.begin(), args.end(), "--script");
    if (it != args.end() && it + 1 != args.end()) *(it + 1) = script.string();
    return args;
}

// Every file under dir by its relative path, with its bytes; the host call log
// as its calls without their times.
std::map<std::string, std::string> Written(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), dir).string();
        std::string bytes = testsupport::ReadFile(e.path());
        if (name == "host_calls.jsonl") {
            std::string calls;
            for (size_t at = bytes.find("\"method\""); at != std::string::npos;
                 at = bytes.find("\"method\"", at + 1))
                calls += bytes.substr(at, bytes.find('\n', at) - at) + "\n";
            bytes = calls;
        }
        files[name] = bytes;
    }
    return files;
}

TEST(FinishCardRun, TheReplayMovesForFourSecondsThenHoldsTheWorksImage)
{
    Sandbox box;
    RunResult run = box.game(box.scenario("finish_a_small_picture"));
    ASSERT_EQ(run.status, 0) << run.err;
    te::Image works;
    ASSERT_TRUE(LoadShot(picfile::PhotoWorksDir(box.writable().string() + "/") + "2000.png", works));
    ASSERT_EQ(works.width, 20);
    const int all = works.width * works.height;

    // Shots 0, 1, 2, 3 and 4.5 s into the replay, and a second later.
    const char* names[] = {"card_rise", "card_1", "card_2", "card_3", "card_done", "card_held"};
    std::vector<int> shown;
    for (const char* name : names) {
        te::Image shot;
        ASSERT_TRUE(LoadShot(box.shots() / (std::string(name) + ".png"), shot)) << name;
        shown.push_back(CellsAsWorks(shot, works));
    }
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(shown[i], shown[i - 1]) << names[i] << ": the replay moves on";
    EXPECT_LT(shown[3], all) << "not done after three seconds";
    EXPECT_EQ(shown[4], all) << "the works image once the replay is over";
    EXPECT_EQ(shown[5], all) << "and held";
    // A third of the cells start unfilled and grey, the blue half: in the replay's first frame few are right.
    EXPECT_LT(shown[0], all / 2 + all / 10);
}

TEST(FinishCardRun, LeavingAfterTheCardWritesAndSendsWhatLeavingBeforeItDoes)
{
    std::map<std::string, std::string> written[2];
    const char* rests[] = {
        "wait 0.5\nkey back\nwait 1\n", // before the card rises
        "wait 7\ntap @finish_card/close\nwait 0.3\nkey back\nwait 1\n",
    };
    for (int i = 0; i < 2; ++i) {
        Sandbox box;
        std::vector<std::string> args = box.scenario("finish_a_small_picture");
        const fs::path script = box.writeScript("finish.txt", FinishThen(rests[i]));
        RunResult run = box.game(WithScript(args, script));
        ASSERT_EQ(run.status, 0) << run.err;
        written[i] = Written(box.writable());
    }
    std::vector<std::string> names[2];
    for (int i = 0; i < 2; ++i)
        for (const auto& [name, bytes] : written[i]) names[i].push_back(name);
    ASSERT_EQ(names[0], names[1]);
    // The headless sound log hears the Close button's tap as well.
    for (const auto& [name, bytes] : written[0]) {
        if (name == "sounds.log") continue;
        EXPECT_EQ(bytes, written[1][name]) << name;
    }
}

// The picture's cells from the pack.
picfile::PictureData PackedPicture(const Sandbox& box, int id)
{
    const RunResult cat = box.cli({"pack", "cat", (fs::path(TINTABEL_OUT_DIR) / "res/game.data").string(),
                                   "data/" + std::to_string(id) + ".zb"});
    picfile::PictureData p;
    EXPECT_TRUE(picfile::ReadPicture(reinterpret_cast<const uint8_t*>(cat.out.data()), cat.out.size(),
                                     picfile::Envelope::Catalogue, p));
    return p;
}

// finished is one cell short of done and the others recorded as given (true:
// finished, false: started); the run opens finished, fills its last cell with
// the bucket where the hint shows it, waits for the card and plays `then`.
RunResult PlayToTheCard(const Sandbox& box, int finished, const std::vector<std::pair<int, bool>>& others,
                        const std::string& then)
{
    const picfile::PictureData p = PackedPicture(box, finished);
    std::vector<uint8_t> fills = p.cells;
    // The open cell is the numbered one nearest the middle, where the hint's zoom leaves it clear of the
    // bars.
    size_t open = fills.size();
    long best = -1;
    for (size_t i = 0; i < fills.size(); ++i) {
        const long dx = long(i % size_t(p.width)) - p.width / 2,
                   dy = long(i / size_t(p.width)) - p.height / 2;
        if (fills[i] != 0 && (best < 0 || dx * dx + dy * dy < best)) open = i, best = dx * dx + dy * dy;
    }
    EXPECT_LT(open, fills.size());
    fills[open] = 0;
    const int total = int(std::count_if(p.cells.begin(), p.cells.end(), [](uint8_t k) { return k != 0; }));
    const std::string writable = box.writable().string() + "/";
    fs::create_directories(picfile::WorksDataDir(writable));
    EXPECT_TRUE(picfile::SaveWorksFile(picfile::WorksDataPath(finished, false, writable), fills));
    std::string work =
        std::to_string(finished) + ":" + std::to_string(total) + ":" + std::to_string(total - 1);
    for (const auto& [id, done] : others) work += "," + std::to_string(id) + (done ? ":100:100" : ":100:5");
    const RunResult seed = box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1",
                                    "--new-player-stamp", "33", "--work", work});
    EXPECT_EQ(seed.status, 0) << seed.err;
    const fs::path script = box.writeScript("next.txt", "wait 4\ntap @board/tools/tip\nwait 0.3\ntap "
                                                        "@board/tools/paint\ntap @hint_pulse\nwait 3.5\n" +
                                                            then);
    return box.game({"--headless", "--window", "720x1280", "--script", script.string(), "--open-picture",
                     std::to_string(finished)});
}

// The ids tjStartImage was called with, in order.
std::vector<int> Started(const Sandbox& box)
{
    std::vector<int> ids;
    for (const std::string& line : box.hostCalls()) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        if (!d.HasParseError() && d.IsObject() && std::string(d["method"].GetString()) == "tjStartImage")
            ids.push_back(d["args"][0].GetInt());
    }
    return ids;
}

class NextPictureRun : public ::testing::Test
{
protected:
    void SetUp() override { catalogue = ReadCatalogue(Sandbox()); }

    // The pictures the galleries show of a type, in order, whose files the game has.
    std::vector<int> Packaged(int typeId) const
    {
        std::vector<int> ids;
        if (const CatalogueType* t = catalogue.type(typeId))
            for (int id : t->pictures)
                if (catalogue.packagedPicture(id)) ids.push_back(id);
        return ids;
    }

    Catalogue catalogue;
};

TEST_F(NextPictureRun, NextOpensTheSuggestedPictureForEachStateOfTheCatalogue)
{
    const std::vector<int> food = Packaged(2), nature = Packaged(3);
    ASSERT_GE(food.size(), 5u);
    ASSERT_FALSE(nature.empty());
    const int finished = food[1];
    // Every food picture after it started or finished; the one before it untouched.
    std::vector<std::pair<int, bool>> foodTaken;
    for (size_t i = 2; i < food.size(); ++i) foodTaken.push_back({food[i], i % 2 == 0});
    const struct Case
    {
        const char* name;
        std::vector<std::pair<int, bool>> others;
        int expected;
    } cases[] = {
        {"the next of its type", {}, food[2]},
        {"a started one and a finished one are passed over", {{food[2], false}, {food[3], true}}, food[4]},
        {"its type taken after it: the first of the next type", foodTaken, nature[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        RunResult run = PlayToTheCard(box, finished, c.others, "tap @finish_card/next\nwait 1.5\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Started(box), (std::vector<int>{finished, c.expected}));
        // Left as back leaves it: the finished work saved whole.
        rapidjson::Document db;
        db.Parse(box.cli({"db", "dump", box.writable().string()}).out.c_str());
        ASSERT_TRUE(db.IsObject() && db.HasMember("works"));
        const auto& record = db["works"][0];
        EXPECT_EQ(record["imageId"].GetInt(), finished);
        EXPECT_EQ(record["filledGrids"].GetInt(), record["totalGrids"].GetInt());
    }
}

TEST_F(NextPictureRun, WithEverythingFinishedTheCardOffersNoNextPicture)
{
    const int finished = Packaged(2)[1];
    std::vector<std::pair<int, bool>> all;
    for (const CatalogueType& t : catalogue.types)
        for (int id : t.pictures)
            if (id != finished && catalogue.packagedPicture(id)) all.push_back({id, true});
    Sandbox box;
    RunResult run = PlayToTheCard(
        box, finished, all, "tap @finish_card/share\nwait 0.5\nkey back\nwait 0.3\ntap @finish_card/next\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("@finish_card/next: no such node"), std::string::npos) << run.err;
    bool shared = false;
    for (const std::string& line : box.hostCalls()) shared |= line.find("ui:share:draw") != std::string::npos;
    EXPECT_TRUE(shared) << "the card was there: its share opened the share screen";
    EXPECT_EQ(Started(box), std::vector<int>{finished});
}

} // namespace
