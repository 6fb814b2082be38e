// The menu, the tabs and the back key, played through the real binary at 720 × 1280.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using namespace e2e;

namespace {

constexpr float W = 720, H = 1280;
const char* const kTapAlbum = "tap @menu/album\n";
const char* const kTapWorks = "tap @menu/myworks\n";
const char* const kTapCamera = "tap @menu/camera\n";
const char* const kTapSetting = "tap @menu/setting\n";
// Design x of each item, where the screenshots are read.
const float kItemX[] = {W / 2 - 250, W / 2 - 70, W / 2 + 110, W / 2 + 255};

// Which item's title is brown; -1 when none or several.
int Highlighted(const te::Image& shot)
{
    View v{shot, 1.0f, H};
    int found = -1;
    for (int i = 0; i < 4; ++i) {
        const uint8_t* ink = v.darkest(kItemX[i] - 45, 10, kItemX[i] + 45, 30);
        if (ink[0] - ink[2] > 30) found = (found == -1) ? i : -2;
    }
    return found < 0 ? -1 : found;
}

// The dot is red; the camera icon under it, grey or coloured, has no red.
bool TipDotShown(const te::Image& shot)
{
    View v{shot, 1.0f, H};
    int red = 0;
    for (float y = 72; y <= 78; ++y)
        for (float x = W / 2 + 132; x <= W / 2 + 138; ++x) {
            const uint8_t* p = v.at(x, y);
            red += p[0] > 200 && p[1] < 110 && p[2] < 110;
        }
    return red > 10;
}

// The middle of the page, where a tab names itself.
std::vector<uint8_t> PageMiddle(const te::Image& shot)
{
    std::vector<uint8_t> out;
    for (int y = 560; y < 660; ++y)
        for (int x = 160; x < 560; ++x) out.insert(out.end(), shot.pixel(x, y), shot.pixel(x, y) + 3);
    return out;
}

std::vector<std::string> Methods(const Sandbox& box)
{
    std::vector<std::string> methods;
    for (const std::string& line : box.hostCalls()) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        EXPECT_FALSE(doc.HasParseError()) << line;
        if (!doc.HasParseError()) methods.push_back(doc["method"].GetString());
    }
    return methods;
}

TEST(Tabs, EachItemHighlightsAndShowsItsPageAndTheDotGoesForGood)
{
    Sandbox box;
    box.seedTutorialShown();
    std::string script = "wait 3.2\nshot home.png\n";
    script += std::string(kTapAlbum) + "wait 0.2\nshot home2.png\n";
    script += std::string(kTapWorks) + "wait 0.2\nshot works.png\n";
    script += std::string(kTapCamera) + "wait 0.2\nshot make.png\n";
    script += std::string(kTapSetting) + "wait 0.2\nshot setting.png\n";
    script += std::string(kTapAlbum) + "wait 0.2\nshot back.png\n";
    RunResult r = box.game({"--headless", "--script", box.writeScript("tabs.txt", script).string()});
    ASSERT_EQ(r.status, 0) << r.err;

    struct Shot
    {
        const char* file;
        int highlighted;
        bool dot;
    } shots[] = {{"home.png", 0, true},  {"home2.png", 0, true},    {"works.png", 1, true},
                 {"make.png", 2, false}, {"setting.png", 3, false}, {"back.png", 0, false}};
    std::map<std::string, te::Image> images;
    for (const Shot& s : shots) {
        ASSERT_TRUE(LoadShot(box.shots() / s.file, images[s.file])) << s.file;
        EXPECT_EQ(Highlighted(images[s.file]), s.highlighted) << s.file;
        EXPECT_EQ(TipDotShown(images[s.file]), s.dot) << s.file;
    }
    // Four different pages; the home page is the same one each time.
    const char* pages[] = {"home.png", "works.png", "make.png", "setting.png"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(PageMiddle(images[pages[i]]), PageMiddle(images[pages[j]]))
                << pages[i] << " " << pages[j];
    EXPECT_EQ(PageMiddle(images["home.png"]), PageMiddle(images["back.png"]));

    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document db;
    db.Parse(dump.out.c_str());
    ASSERT_FALSE(db.HasParseError()) << dump.out;
    EXPECT_EQ(db["settings"]["cameraTipSeen"].GetInt(), 1);

    RunResult again = box.game(
        {"--headless", "--script", box.writeScript("again.txt", "wait 3.2\nshot again.png\n").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    te::Image secondRun;
    ASSERT_TRUE(LoadShot(box.shots() / "again.png", secondRun));
    EXPECT_FALSE(TipDotShown(secondRun));
}

TEST(BackKey, WhereItLeadsOnEveryScreen)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> extraArgs;
        std::string before; // played from t = 0, then "key back", a pause and a shot
        bool exits;
    } cases[] = {
        {"settings", {}, std::string("wait 3.2\n") + kTapSetting + "wait 0.2\n", false},
        {"home", {}, "wait 3.2\n", true},
        {"works", {}, std::string("wait 3.2\n") + kTapWorks + "wait 0.2\n", true},
        {"make", {}, std::string("wait 3.2\n") + kTapCamera + "wait 0.2\n", true},
        {"board", {"--open-picture", "60001"}, "wait 3.6\n", false},
        {"board just opened", {"--open-picture", "60001"}, "wait 3.1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.seedTutorialShown();
        const std::string script = c.before + "key back\nwait 0.6\nshot after.png\nwait 0.2\n";
        std::vector<std::string> args = {"--headless", "--script",
                                         box.writeScript("back.txt", script).string()};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        RunResult r = box.game(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> methods = Methods(box);
        const bool exited = std::count(methods.begin(), methods.end(), "ExitGame") > 0;
        EXPECT_EQ(exited, c.exits);
        EXPECT_EQ(fs::exists(box.shots() / "after.png"), !c.exits);
        if (c.exits) continue;
        te::Image after;
        ASSERT_TRUE(LoadShot(box.shots() / "after.png", after));
        View v{after, 1.0f, H};
        // Home and its menu, both back at x = 0.
        EXPECT_EQ(Highlighted(after), 0);
        EXPECT_TRUE(Near(v.at(3, 50), 236, 249, 255, 3));
        EXPECT_TRUE(Near(v.at(W - 3, 50), 236, 249, 255, 3));
        // The white band between the carousel and the first strip's title.
        EXPECT_TRUE(Near(v.at(3, H - 395), 255, 255, 255, 3));
        EXPECT_TRUE(Near(v.at(W - 3, H - 395), 255, 255, 255, 3));
    }
}

// The name is looked up when its line runs: the menu exists then, its item
// does not, and the run ends there with the file, line and name.
TEST(ScriptNames, AnUnknownNameStopsTheRunAtItsLine)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path script =
        box.writeScript("typo.txt", "wait 3.2\nshot before.png\ntap @menu/albun\nshot after.png\n");
    RunResult r = box.game({"--headless", "--script", script.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(script.string() + ":3: @menu/albun: no such node in the scene"), std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(box.shots() / "before.png"));
    EXPECT_FALSE(fs::exists(box.shots() / "after.png"));
}

} // namespace
