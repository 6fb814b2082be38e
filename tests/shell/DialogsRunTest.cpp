// The tutorial, the settings and the share screen through the real game binary and named taps.
#include "GameRun.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace testsupport;

using namespace e2e;

namespace {

TEST(DialogsRun, TheFirstRunTutorialLoopsAndItsOkIsRememberedForTheNextRun)
{
    Sandbox box;
    RunResult r = box.game(box.scenario("first_run"));
    ASSERT_EQ(r.status, 0) << r.err;
    te::Image a, b, c;
    ASSERT_TRUE(LoadShot(box.shots() / "tutorial.png", a));
    ASSERT_TRUE(LoadShot(box.shots() / "tutorial_loop.png", b));
    ASSERT_TRUE(LoadShot(box.shots() / "tutorial_half.png", c));
    EXPECT_EQ(a.rgba, b.rgba) << "one loop apart";
    EXPECT_NE(a.rgba, c.rgba) << "half a loop apart";
    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    EXPECT_NE(dump.out.find("\"tutorialShown\":1"), std::string::npos) << dump.out;

    // The next run has no tutorial to tap.
    const fs::path again = box.writeScript("again.txt", "wait 3.5\ntap @tutorial/pages\n");
    r = box.game({"--headless", "--script", again.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("@tutorial/pages"), std::string::npos) << r.err;
}

TEST(DialogsRun, TheVibrationSwitchIsReadBackInTheNextRun)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path toggle =
        box.writeScript("toggle.txt", "wait 3.5\ntap @menu/setting\ntap @switch1/btn\nwait 0.2\n");
    RunResult r = box.game({"--headless", "--script", toggle.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<uint8_t> data = ReadBytes(box.writable() / "setting.data");
    ASSERT_GT(data.size(), 33u);
    EXPECT_EQ(data[32], 1);
    // The second run shows the mark off: the hidden mark cannot be tapped.
    const fs::path look = box.writeScript("look.txt", "wait 3.5\ntap @menu/setting\ntap @switch1/tag\n");
    r = box.game({"--headless", "--script", look.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is hidden"), std::string::npos) << r.err;
    r = box.game({"--headless", "--script", toggle.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(box.writable() / "setting.data")[32], 0);
}

TEST(DialogsRun, TheTipOnAHalfPictureHoldsTouchesAwayFromTheBoard)
{
    // The same visit twice: once with a tap, a drag, a pinch and a long press on
    // the tip's backdrop, once without; the board after the tip closes is the same.
    const std::string touches =
        "tap 500 320\ndrag 500 300 250 420 0.4\npinch 360 320 1.6 0.3\npress 520 330 0.6\n";
    const std::string still = "wait 1.7\n";
    te::Image closed[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "touched" : "untouched");
        Sandbox box;
        box.seedTutorialShown();
        const fs::path script = box.writeScript(
            "tip.txt",
            "wait 3.6\nshot tip.png\ntap @tip_text_ui/tip_text\n" + (run == 0 ? touches : still) +
                "wait 0.3\ntap @tip_text_ui/btn_close\nwait 0.5\nshot closed.png\nkey back\nwait 0.5\n");
        RunResult r = box.game({"--headless", "--window", "720x1280", "--lang", "en", "--open-picture",
                                "980012", "--script", script.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        // The tip's text, 813, in ink across the middle of its white panel.
        te::Image tip;
        ASSERT_TRUE(LoadShot(box.shots() / "tip.png", tip));
        View v{tip, 1.0f, 1280};
        EXPECT_LT(v.darkest(120, 1280 - 700, 600, 1280 - 620)[0], 100);
        EXPECT_TRUE(Near(v.at(360, 1280 - 750), 255, 255, 255, 2)) << "the panel";
        ASSERT_TRUE(LoadShot(box.shots() / "closed.png", closed[run]));
        EXPECT_FALSE(fs::exists(box.writable() / "myworks/mydata/980012.zb")) << "nothing was painted";
        EXPECT_FALSE(fs::exists(box.writable() / "myworks/myimage/980012.png"));
    }
    EXPECT_EQ(closed[0].rgba, closed[1].rgba) << "the board did not move";
}

TEST(DialogsRun, ClearNumbersIsSwitchedInTheSettingsAndReadByTheNextRunsPalette)
{
    Sandbox box;
    box.seedTutorialShown();
    // 90042 (a trophy) is pale: colour 1, (254, 196, 23), carries a black number
    // for a new player (clear numbers on), a white one with the option off.
    const std::vector<std::string> board = {"--headless", "--window", "720x1280", "--open-picture", "90042"};
    auto paletteShot = [&](const std::string& name, te::Image& shot) {
        std::vector<std::string> args = board;
        args.insert(
            args.end(),
            {"--script", box.writeScript(name + ".txt", "wait 3.6\nshot " + name + ".png\n").string()});
        RunResult r = box.game(args);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(LoadShot(box.shots() / (name + ".png"), shot));
    };
    // The darkest pixel around colour 1's number: the swatch itself under a white
    // number, the number's ink under a black one.
    auto darkestOnColour1 = [](const te::Image& shot) {
        View v{shot, 1.0f, 1280};
        return v.darkest(63 - 10, 70 - 14, 63 + 10, 70 + 14);
    };
    te::Image off, on;
    paletteShot("on", on);
    const uint8_t* ink = darkestOnColour1(on);
    EXPECT_LT(ink[0] + ink[1] + ink[2], 150) << "black on the pale swatch";
    const std::vector<uint8_t> settings = ReadBytes(box.writable() / "setting.data");
    ASSERT_FALSE(settings.empty());

    const fs::path toggle =
        box.writeScript("toggle.txt", "wait 3.5\ntap @menu/setting\ntap @switch3/btn\nwait 0.2\n");
    RunResult r = box.game({"--headless", "--script", toggle.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(box.writable() / "setting.data"), settings) << "kept apart from the settings block";
    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    EXPECT_NE(dump.out.find("\"preferences\":{\"clearNumbers\":false,\"sound\":true}"), std::string::npos)
        << dump.out;

    paletteShot("off", off);
    ink = darkestOnColour1(off);
    EXPECT_GT(ink[0] + ink[1] + ink[2], 400) << "white on the pale swatch";
    EXPECT_EQ(ReadBytes(box.writable() / "setting.data"), settings);
}

} // namespace
