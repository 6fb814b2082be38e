// Damaged files met by the real game and tool: a progress file damaged in
// each of the usual ways, a work whose record a kill left behind, and a
// damaged or missing resource pack.
#include "GameRun.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

using namespace testsupport;

using namespace e2e;

namespace {

rapidjson::Document Dump(const Sandbox& box)
{
    RunResult r = box.cli({"db", "dump", box.writable().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    rapidjson::Document d;
    d.Parse(r.out.c_str());
    EXPECT_FALSE(d.HasParseError()) << r.out;
    return d;
}

// The line the game's notice logs as it shows; empty when none showed.
std::string NoticeLine(const std::string& err)
{
    const size_t at = err.find("message box: ");
    return at == std::string::npos ? "" : err.substr(at, err.find('\n', at) - at);
}

TEST(Damage, ADamagedProgressFileCostsAtMostTheLastSave)
{
    const struct
    {
        const char* name;
        void (*damage)(std::string& bytes); // null: a directory in place of the file
    } cases[] = {
        {"flipped bit", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"cut", [](std::string& b) { b.resize(b.size() - 7); }},
        {"appended bytes", [](std::string& b) { b += "xyz"; }},
        {"random bytes",
         [](std::string& b) {
             for (size_t i = 0; i < b.size(); ++i) b[i] = char(i * 97 + 13);
         }},
        {"directory", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        const fs::path dat = box.writable() / "game.dat";
        // Two saves: the first is what the second keeps as "game.dat.prev".
        ASSERT_EQ(
            box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1", "--work", "60001:10:4"})
                .status,
            0);
        ASSERT_EQ(box.cli({"db", "seed", box.writable().string(), "--unlock", "7"}).status, 0);
        std::string bytes = ReadFile(dat);
        if (c.damage) {
            c.damage(bytes);
            WriteFile(dat, bytes);
        } else {
            fs::remove(dat);
            fs::create_directories(dat / "inside");
        }
        // The tool reports it where it lies and moves nothing.
        rapidjson::Document looked = Dump(box);
        ASSERT_EQ(looked["damaged"].Size(), 1u);
        EXPECT_TRUE(looked["damaged"][0]["fromPrevious"].GetBool());
        EXPECT_EQ(looked["works"].Size(), 1u);
        EXPECT_TRUE(fs::exists(dat));

        RunResult r = box.game({"--headless", "--lang", "en", "--seconds", "4"});
        EXPECT_EQ(r.status, 0) << r.err;
        const fs::path copy = box.writable() / "game.dat.1.damaged";
        EXPECT_TRUE(fs::exists(copy));
        if (c.damage) {
            EXPECT_EQ(ReadFile(copy), bytes);
        }
        // The notice names the files as a player would; the log keeps the whole paths.
        const std::string notice = NoticeLine(r.err);
        EXPECT_NE(notice.find("Your progress file game.dat was damaged."), std::string::npos) << notice;
        EXPECT_NE(notice.find("Pictures recovered: 1."), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept as game.dat.1.damaged."), std::string::npos) << notice;
        EXPECT_EQ(notice.find(box.writable().string()), std::string::npos) << notice;
        EXPECT_NE(r.err.find(copy.string()), std::string::npos) << r.err;

        // The save before the damage stands, and the next start tells nothing.
        rapidjson::Document after = Dump(box);
        EXPECT_EQ(after["damaged"].Size(), 0u);
        ASSERT_EQ(after["works"].Size(), 1u);
        EXPECT_EQ(after["works"][0]["filledGrids"].GetInt(), 4);
        EXPECT_EQ(after["tutorialShown"].GetInt(), 1);
        RunResult quiet = box.game({"--headless", "--lang", "en", "--seconds", "4"});
        EXPECT_EQ(quiet.err.find("was damaged"), std::string::npos) << quiet.err;

        // A second damage keeps a second copy beside the first.
        if (c.damage) {
            ASSERT_EQ(box.cli({"db", "seed", box.writable().string(), "--unlock", "8"}).status, 0);
            WriteFile(dat, "broken again");
            box.game({"--headless", "--lang", "en", "--seconds", "4"});
            EXPECT_EQ(ReadFile(copy), bytes);
            EXPECT_EQ(ReadFile(box.writable() / "game.dat.2.damaged"), "broken again");
        }
    }
}

TEST(Damage, AWorkWhoseRecordWasLeftBehindHealsOnTheNextVisit)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path script =
        box.writeScript("paint.txt", "wait 3.6\ndown 0 300 400\nwait 0.25\nmove 0 320 400\n"
                                     "move 0 340 400\nmove 0 360 400\nup 0 360 400\nwait 0.3\n");
    ASSERT_EQ(box.game({"--headless", "--open-picture", "60001", "--script", script.string()}).status, 0);
    rapidjson::Document painted = Dump(box);
    ASSERT_EQ(painted["works"].Size(), 1u);
    const int total = painted["works"][0]["totalGrids"].GetInt();
    const int filled = painted["works"][0]["filledGrids"].GetInt();
    ASSERT_TRUE(fs::exists(box.writable() / "myworks/mydata/60001.zb"));
    const fs::path image = box.writable() / "myworks/myimage/60001.png";
    const std::string imageBytes = ReadFile(image);

    // As a kill after the works file and before the rest leaves it.
    ASSERT_EQ(box.cli({"db", "seed", box.writable().string(), "--work",
                       "60001:" + std::to_string(total) + ":" +
                           std::to_string(filled > 0 ? filled - 1 : filled + 1)})
                  .status,
              0);
    fs::remove(image);
    ASSERT_EQ(box.game({"--headless", "--open-picture", "60001", "--seconds", "4"}).status, 0);
    rapidjson::Document healed = Dump(box);
    EXPECT_EQ(healed["works"][0]["filledGrids"].GetInt(), filled);
    EXPECT_EQ(healed["works"][0]["completeTimes"].GetInt(), 0);
    EXPECT_EQ(ReadFile(image), imageBytes);
}

TEST(Damage, ADamagedOrMissingPackStopsTheStart)
{
    const struct
    {
        const char* name;
        bool pack;
    } cases[] = {{"flipped byte", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.seedTutorialShown();
        const std::string before = ReadFile(box.writable() / "game.dat");
        const fs::path bin = box.root() / "bin";
        fs::create_directories(bin / "res");
        fs::copy_file(GameBinary(), bin / "tintabel");
        if (c.pack) {
            std::string pack = ReadFile(GameBinary().parent_path() / "res/game.data");
            pack[pack.size() / 2] ^= 0x01;
            WriteFile(bin / "res/game.data", pack);
        }
        RunResult r = e2e::Run(
            (bin / "tintabel").string(), {"--headless", "--writable", box.writable().string()},
            {{"XDG_CONFIG_HOME", box.config().string()}, {"XDG_DATA_HOME", (box.root() / "data").string()}},
            box.root(), 60);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.pack ? "is damaged" : "is missing"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("res/game.data"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(box.writable() / "game.dat"), before);
        EXPECT_FALSE(fs::exists(box.writable() / "setting.data"));
    }
}

} // namespace
