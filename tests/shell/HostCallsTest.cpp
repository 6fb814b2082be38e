// What reaches the host from a real run, and the window under a virtual display.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace e2e;

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

TEST(HostCalls, OpeningAPictureIsLoggedAndEveryLineParses)
{
    Sandbox box;
    box.seedTutorialShown();
    RunResult r = box.game({"--headless", "--open-picture", "60001", "--seconds", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = box.hostCalls();
    ASSERT_FALSE(lines.empty());
    bool started = false, askedName = false;
    for (const std::string& line : lines) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        ASSERT_FALSE(doc.HasParseError()) << line;
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("time") && doc.HasMember("method") &&
                    doc.HasMember("args"));
        ASSERT_TRUE(doc["time"].IsString() && doc["method"].IsString() && doc["args"].IsArray()) << line;
        const std::string method = doc["method"].GetString();
        askedName |= method == "getAppName";
        if (method == "tjStartImage") {
            ASSERT_EQ(doc["args"].Size(), 1u);
            EXPECT_EQ(doc["args"][0].GetInt(), 60001);
            started = true;
        }
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(askedName);
}

TEST(HostCalls, ThePlayersConfigReachesTheGame)
{
    Sandbox box;
    box.seedTutorialShown();
    // A notice line is drawn only for a known product name.
    const fs::path script = box.writeScript("s.txt", "wait 1.0\nshot notice.png\n");
    box.writeConfig("app-name = Tintabel Lite\nwindow = 720x1280\nbogus = 1\n");
    RunResult lite = box.game({"--headless", "--script", script.string()});
    ASSERT_EQ(lite.status, 0) << lite.err;
    EXPECT_NE(lite.err.find("bogus"), std::string::npos) << "a bad key is named";
    te::Image withNotice, without;
    ASSERT_TRUE(LoadShot(box.shots() / "notice.png", withNotice));
    box.writeConfig("app-name = Somebody Else\n");
    ASSERT_EQ(box.game({"--headless", "--script", script.string()}).status, 0);
    ASSERT_TRUE(LoadShot(box.shots() / "notice.png", without));
    View a{withNotice, 1.0f, 1280}, b{without, 1.0f, 1280};
    EXPECT_LT(a.darkest(50, 50, 400, 140)[0], 100);
    EXPECT_GT(b.darkest(50, 50, 400, 140)[0], 240);
}

TEST(Window, RunsUnderAVirtualDisplay)
{
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Sandbox box;
    box.seedTutorialShown();
    // The display's GL driver is loaded and unloaded by SDL; what it keeps cannot
    // be named for a leak checker, so a sanitizer build checks this run's memory
    // errors but not its leaks.
    RunResult r = e2e::Run(
        "xvfb-run", {"-a", GameBinary().string(), "--writable", box.writable().string(), "--seconds", "5"},
        {{"XDG_CONFIG_HOME", box.config().string()}, {"ASAN_OPTIONS", "detect_leaks=0"}}, box.root(), 120);
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace

namespace {

TEST(HostCalls, TheLanguageFlagPicksTheTexts)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path script = box.writeScript("s.txt", "wait 3.2\nshot menu.png\n");
    std::map<std::string, std::vector<uint8_t>> titles;
    // "xx" has no texts: named on stderr, and the game speaks English.
    for (const char* lang : {"en", "fr", "zh_TW", "xx"}) {
        RunResult r = box.game({"--headless", "--lang", lang, "--script", script.string()});
        ASSERT_EQ(r.status, 0) << lang << r.err;
        const bool named = r.err.find("language \"xx\"") != std::string::npos;
        EXPECT_EQ(named, std::string(lang) == "xx") << r.err;
        te::Image shot;
        ASSERT_TRUE(LoadShot(box.shots() / "menu.png", shot));
        // The "myworks" title under its icon, in the language asked for.
        for (int y = 1245; y < 1275; ++y)
            for (int x = 220; x < 360; ++x)
                titles[lang].insert(titles[lang].end(), shot.pixel(x, y), shot.pixel(x, y) + 3);
    }
    EXPECT_NE(titles["en"], titles["fr"]);
    EXPECT_NE(titles["en"], titles["zh_TW"]);
    EXPECT_NE(titles["fr"], titles["zh_TW"]);
    EXPECT_EQ(titles["xx"], titles["en"]);
}

} // namespace

namespace {

TEST(HostCalls, TwoSharesLandInThePicturesFolderUnderTwoNames)
{
    Sandbox box;
    box.seedTutorialShown();
    // Paint a stroke so there is a works image, open the share screen and share twice.
    const fs::path script = box.writeScript(
        "share.txt", "wait 3.6\ndown 0 300 400\nwait 0.25\nmove 0 320 400\nmove 0 340 400\nup 0 340 400\n"
                     "wait 0.3\ntap @board/top/share\nwait 0.3\ntap @share_ui/share\nwait 0.5\n"
                     "tap @share_ui/share\nwait 0.5\nkey back\nwait 0.3\nkey back\nwait 0.5\n");
    RunResult r = box.game({"--headless", "--open-picture", "60001", "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(box.pictures() / "Tintabel"))
        copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 2u) << r.err;
    // The plain name first, then the one with the "-2".
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        return std::make_pair(a.string().size(), a) < std::make_pair(b.string().size(), b);
    });
    const std::string first = copies[0].stem().string(), second = copies[1].stem().string();
    EXPECT_EQ(first.rfind("tintabel-", 0), 0u) << first;
    EXPECT_TRUE(second == first + "-2" || second.size() == first.size()) << first << " " << second;
    // Both copies are the one shared file: the works image blown up by the largest whole factor.
    const fs::path sharedPath = box.writable() / "share_tmp.png";
    te::Image shared, copy, works;
    ASSERT_TRUE(LoadShot(sharedPath, shared));
    ASSERT_TRUE(LoadShot(box.writable() / "myworks/myimage/60001.png", works));
    const int f = std::max(1, 1000 / std::max(works.width, works.height));
    EXPECT_EQ(shared.width, works.width * f);
    EXPECT_EQ(shared.height, works.height * f);
    for (const fs::path& c : copies) {
        ASSERT_TRUE(LoadShot(c, copy));
        EXPECT_EQ(copy.rgba, shared.rgba) << c;
    }
    int shares = 0;
    for (const std::string& line : box.hostCalls())
        if (line.find("\"ShareImage\"") != std::string::npos) {
            ++shares;
            EXPECT_NE(line.find(sharedPath.string()), std::string::npos) << line;
        }
    EXPECT_EQ(shares, 2);
    // The player is told where each copy went.
    EXPECT_NE(r.err.find(copies[0].string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(copies[1].string()), std::string::npos) << r.err;
}

} // namespace
