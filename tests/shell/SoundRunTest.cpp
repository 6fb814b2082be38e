// Sound through the real game, headless: what a visit to the board and the
// settings would have played (the run's sound log), and the settings' Sound
// switch, which silences it and holds across a restart.
#include "GameRun.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace e2e {
namespace {

// The sounds of every run so far, by file.
std::vector<std::string> Played(const Sandbox& box)
{
    std::vector<std::string> names;
    std::istringstream in(testsupport::ReadFile(box.writable() / "sounds.log"));
    for (std::string time, name; in >> time >> name;) names.push_back(name);
    return names;
}

TEST(SoundRun, TheBoardIsHeardUntilTheSwitchTurnsSoundOffForGood)
{
    Sandbox box;
    box.seedTutorialShown();
    const std::vector<std::string> board = {"--headless", "--window", "720x1280", "--open-picture", "90042"};
    auto visitBoard = [&] {
        std::vector<std::string> args = board;
        const fs::path script =
            box.writeScript("board.txt", "wait 4.0\npress 360 615 0.3\nwait 0.3\nkey back\nwait 0.5\n");
        args.insert(args.end(), {"--script", script.string()});
        const RunResult r = box.game(args);
        ASSERT_EQ(r.status, 0) << r.err;
    };

    visitBoard();
    const std::vector<std::string> first = Played(box);
    ASSERT_EQ(first.size(), 1u) << "one press, one fill sound";
    EXPECT_TRUE(first[0] == "res/sound/fill_right.wav" || first[0] == "res/sound/fill_wrong.wav") << first[0];

    // The menu item and the switch itself tick; once it is off, nothing does.
    const fs::path settings =
        box.writeScript("settings.txt", "wait 3.5\ntap @menu/setting\nwait 0.2\ntap @switch4/btn\nwait 0.2\n"
                                        "tap @switch1/btn\nwait 0.2\ntap @switch1/btn\nwait 0.2\n");
    RunResult r = box.game({"--headless", "--script", settings.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> heard = Played(box);
    heard.erase(heard.begin(), heard.begin() + 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"res/sound/tap.wav", "res/sound/tap.wav"}));
    const RunResult dump = box.cli({"db", "dump", box.writable().string()});
    EXPECT_NE(dump.out.find("\"sound\":false"), std::string::npos) << dump.out;

    // After a restart the board paints in silence.
    visitBoard();
    EXPECT_EQ(Played(box).size(), 3u) << "nothing more";
    EXPECT_TRUE(fs::exists(box.writable() / "myworks/mydata/90042.zb")) << "the board was painted";
}

} // namespace
} // namespace e2e
