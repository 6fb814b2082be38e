// Start-up through the real binary: the start screen at three frame sizes,
// the hand-over to the game scene, and how bad runs end.
#include "GameRun.h"
#include "content/WritableLock.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

struct Frame
{
    int width, height;
    float designWidth, designHeight;
};

void PrintTo(const Frame& f, std::ostream* os)
{
    *os << f.width << "x" << f.height;
}

class StartupSizes : public ::testing::TestWithParam<Frame>
{
};

TEST_P(StartupSizes, StartScreenThenTheMenu)
{
    const Frame f = GetParam();
    Sandbox box;
    box.seedTutorialShown();
    fs::path script =
        box.writeScript("start.txt", "wait 1.0\nshot a.png\nwait 1.9\nshot b.png\nwait 0.3\nshot c.png\n");
    RunResult r =
        box.game({"--headless", "--window", std::to_string(f.width) + "x" + std::to_string(f.height),
                  "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;

    const float scale = f.width / f.designWidth;
    const float w = f.designWidth, h = f.designHeight;
    te::Image a, b, c;
    ASSERT_TRUE(LoadShot(box.shots() / "a.png", a));
    ASSERT_TRUE(LoadShot(box.shots() / "b.png", b));
    ASSERT_TRUE(LoadShot(box.shots() / "c.png", c));
    ASSERT_EQ(a.width, f.width);
    ASSERT_EQ(a.height, f.height);

    for (const te::Image* shot : {&a, &b}) {
        View v{*shot, scale, h};
        EXPECT_TRUE(Near(v.at(5, h - 5), 255, 255, 255, 2)) << "white start screen";
        EXPECT_TRUE(Near(v.at(5, 5), 255, 255, 255, 2)) << "no menu band yet";
        EXPECT_LT(v.darkest(w / 2 - 100, 380, w / 2 + 100, 410)[0], 100) << "health notice title";
        EXPECT_LT(v.darkest(w / 2 - 200, 200, w / 2 + 200, 340)[0], 100) << "health notice body";
    }
    View va{a, scale, h};
    EXPECT_LT(va.darkest(w / 2 - 150, h / 2 - 100, w / 2 + 150, h / 2 + 200)[0], 200) << "the logo";

    View vc{c, scale, h};
    // The band: 100 design points of light blue over the page, then the page.
    EXPECT_TRUE(Near(vc.at(3, 3), 236, 249, 255, 3));
    EXPECT_TRUE(Near(vc.at(3, 97), 236, 249, 255, 3));
    EXPECT_TRUE(Near(vc.at(3, 104), 255, 255, 255, 3));
    struct Item
    {
        const char* name;
        float x;
        bool selected;
    } items[] = {
        {"album", -250, true}, {"myworks", -70, false}, {"camera", 110, false}, {"setting", 255, false}};
    // Phones set the items at these distances from the middle; a tablet's
    // wider bar spreads them in proportion to its width beyond a phone's 768.
    const float spread = std::max(1.0f, w / 768);
    for (Item& item : items) item.x = w / 2 + item.x * spread;
    for (const Item& item : items) {
        const uint8_t* ink = vc.darkest(item.x - 45, 10, item.x + 45, 30);
        if (item.selected) {
            EXPECT_GT(ink[0] - ink[2], 30) << item.name << " title is brown";
        } else {
            EXPECT_LT(std::abs(ink[0] - ink[2]), 12) << item.name << " title is grey";
            EXPECT_LT(ink[0], 200) << item.name << " title is drawn";
        }
        // The title sits centred under its icon.
        const uint8_t* left = vc.darkest(item.x - 45, 10, item.x - 2, 30);
        const uint8_t* right = vc.darkest(item.x + 2, 10, item.x + 45, 30);
        EXPECT_LT(left[0] + left[1] + left[2], 600) << item.name;
        EXPECT_LT(right[0] + right[1] + right[2], 600) << item.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, StartupSizes,
                         ::testing::Values(Frame{720, 1280, 720, 1280}, Frame{1080, 2340, 720, 1560},
                                           Frame{1536, 2048, 960, 1280}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

TEST(StartupFailures, ExitStatusesAndWhatTheyName)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path badLine = box.writeScript("bad.txt", "wait 0.1\njump 1 2\n");
    const fs::path badShot = box.writeScript("shot.txt", "wait 0.1\nshot x.png\n");
    // The folder exists, the shot's own subfolder does not: the run stops there.
    const fs::path lostShot =
        box.writeScript("lost.txt", "wait 0.1\nshot gone/x.png\nwait 0.1\nshot y.png\n");
    const fs::path blocked = box.root() / "not-a-dir";
    std::ofstream(blocked) << "a file";
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string stderrNames;
    } cases[] = {
        {{"--headless", "--script", (box.root() / "missing.txt").string()}, 1, "missing.txt"},
        {{"--headless", "--script", badLine.string()}, 1, "bad.txt:2"},
        {{"--headless", "--script", badShot.string(), "--screenshots", (blocked / "shots").string()}, 1, ""},
        {{"--headless", "--script", lostShot.string(), "--screenshots", (box.root() / "shots").string()},
         1,
         "gone/x.png"},
        {{"--headless", "--writable", (blocked / "w").string()}, 1, "writable"},
        {{"--headless", "--open-picture", "999999", "--seconds", "3.5"}, 1, "999999"},
        {{"--headless", "--bogus"}, 2, "--bogus"},
        {{"--headless", "--window", "wide"}, 2, "--window"},
    };
    for (const Case& c : cases) {
        RunResult r = box.game(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.stderrNames), std::string::npos) << r.err;
    }
}

TEST(StartupHelp, ListsEveryFlagOnALineOfItsOwn)
{
    Sandbox box;
    RunResult r = box.game({"--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* flag :
         {"--headless", "--writable DIR", "--window WxH", "--script FILE", "--screenshots DIR",
          "--content-url URL", "--lang CODE", "--open-picture ID", "--seconds S", "--help"}) {
        int lines = 0;
        std::istringstream out(r.out);
        for (std::string line; std::getline(out, line);)
            lines += line.rfind(std::string("  ") + flag + " ", 0) == 0;
        EXPECT_EQ(lines, 1) << flag << "\n" << r.out;
    }
}

TEST(StartupFailures, ASecondGameOnOneDirectoryIsTurnedAway)
{
    Sandbox box;
    box.seedTutorialShown();
    // This process holds the directory as a running game would.
    WritableLock held;
    std::string error;
    ASSERT_EQ(held.acquire(box.writable().string(), error), WritableLock::Result::Locked) << error;
    RunResult second = box.game({"--headless", "--seconds", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    held.release();
    EXPECT_EQ(box.game({"--headless", "--seconds", "1"}).status, 0);
}

} // namespace
