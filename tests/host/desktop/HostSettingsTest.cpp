// Flags, the config file and the checks they share.
#include "host/desktop/HostSettings.h"
#include "host/desktop/WindowSize.h"
#include "host/desktop/XdgPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

ParseOutcome parse(std::vector<std::string> args, HostSettings& s, std::string& error)
{
    return ParseHostFlags(args, s, error);
}

TEST(HostFlags, EveryFlagAndBothForms)
{
    HostSettings s;
    std::string error;
    ASSERT_EQ(parse({"--headless", "--writable", "/tmp/w", "--window=540x960", "--script", "a.txt",
                     "--screenshots", "shots", "--content-url", "http://127.0.0.1:8080/", "--lang", "zh_TW",
                     "--open-picture", "60001", "--seconds=2.5", "--seed", "4294967295"},
                    s, error),
              ParseOutcome::Run)
        << error;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.writable, "/tmp/w");
    EXPECT_EQ(s.windowWidth, 540);
    EXPECT_EQ(s.windowHeight, 960);
    EXPECT_EQ(s.script, "a.txt");
    EXPECT_EQ(s.screenshots, "shots");
    EXPECT_EQ(s.contentUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(s.lang, "zh_TW");
    EXPECT_EQ(s.openPicture, 60001);
    EXPECT_EQ(s.seconds, 2.5);
    EXPECT_EQ(s.seed, 4294967295u);
    // Unset, the engine picks its seed by the run's kind; 0 is a seed like any other.
    EXPECT_FALSE(HostSettings{}.seed);
    ASSERT_EQ(parse({"--seed=0"}, s, error), ParseOutcome::Run) << error;
    EXPECT_EQ(s.seed, 0u);

    EXPECT_EQ(parse({"--help"}, s, error), ParseOutcome::Help);
}

TEST(HostFlags, UsageErrors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"picture.zb"},
        {"--window"},
        {"--window", "720"},
        {"--window", "0x0"},
        {"--window", "720x1280x3"},
        {"--window", "-720x1280"},
        {"--seconds", "0"},
        {"--seconds", "nan"},
        {"--seconds", "2s"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "7x"},
        {"--seed="},
        {"--open-picture", "6e4"},
        {"--open-picture", "99999999999"},
        {"--lang", "french"},
        {"--lang", "fr;rm"},
        {"--content-url", "file:///etc"},
        {"--content-url", "http://a b"},
        {"--headless=1"},
        {"--writable="},
    };
    for (const auto& args : bad) {
        HostSettings s;
        std::string error;
        EXPECT_EQ(parse(args, s, error), ParseOutcome::UsageError)
            << args[0] << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostFlags, LanguageCodesAsTheEnvironmentWritesThem)
{
    for (const char* good : {"fr", "zh_TW", "pt_BR", "de_DE.UTF-8", "sr_RS@latin", "fil", "es_419"})
        EXPECT_TRUE(IsLanguageCode(good)) << good;
    for (const char* bad : {"", "f", "FR", "fr_", "fr_tw", "fr-FR ", "../fr", "fr.", "fr@"})
        EXPECT_FALSE(IsLanguageCode(bad)) << bad;
}

TEST(HostFlags, HelpListsEveryFlagOnALineOfItsOwn)
{
    // Each flag with a value it takes: what the help lists must parse, and
    // what parses must be listed.
    const std::map<std::string, std::string> flags = {
        {"--headless", ""},    {"--writable", "/tmp/w"}, {"--window", "540x960"},
        {"--script", "a.txt"}, {"--screenshots", "s"},   {"--content-url", "http://127.0.0.1/"},
        {"--lang", "fr"},      {"--open-picture", "1"},  {"--seconds", "2"},
        {"--camera", "none"},  {"--album", "a.jpg"},     {"--restore", "b.zip"},
        {"--seed", "7"},       {"--help", ""},           {"--pick-backup", "c.zip"},
    };
    std::map<std::string, int> listed;
    std::istringstream usage(HostUsage());
    std::string line;
    while (std::getline(usage, line)) {
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string flag, rest;
        words >> flag;
        std::getline(words, rest);
        ++listed[flag];
        EXPECT_GT(rest.size(), 10u) << flag << " has no description";
    }
    for (const auto& [flag, value] : flags) {
        EXPECT_EQ(listed[flag], 1) << flag;
        HostSettings s;
        std::string error;
        std::vector<std::string> args{flag};
        if (!value.empty()) args.push_back(value);
        EXPECT_NE(parse(args, s, error), ParseOutcome::UsageError) << flag << ": " << error;
    }
    EXPECT_EQ(listed.size(), flags.size());
}

TEST(HostFlags, ALanguageWithoutTextsIsNamedAndEnglishUsed)
{
    struct Case
    {
        const char* code;
        const char* used;
        bool warned;
    } cases[] = {
        {"fr", "fr", false},
        {"zh_TW", "zh_TW", false},
        {"en_GB", "en_GB", false},
        {"xx", "en", true},
        {"fil", "en", true},
        {"sr_RS@latin", "en", true},
        // Languages the engine tells apart but the text table has no column for.
        {"it", "en", true},
        {"nl_NL", "en", true},
        {"pl", "en", true},
        {"tr", "en", true},
        {"uk", "en", true},
        {"ar", "en", true},
        {"zh_HK", "zh_HK", false},
        {"pt", "pt", false},
        {"ko_KR", "ko_KR", false},
    };
    for (const Case& c : cases) {
        HostSettings s;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_EQ(ParseHostFlags({"--lang", c.code}, s, error,
                                 [&](const std::string& m) { warnings.push_back(m); }),
                  ParseOutcome::Run)
            << c.code;
        EXPECT_EQ(s.lang, c.used);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.code;
        if (c.warned) {
            EXPECT_NE(warnings[0].find(std::string("\"") + c.code + "\""), std::string::npos);
        }
    }

    HostSettings s;
    std::vector<int> warnedLines;
    ApplyHostConfig("lang = xx\n", s, [&](int line, const std::string&) { warnedLines.push_back(line); });
    EXPECT_EQ(s.lang, "en");
    EXPECT_EQ(warnedLines, std::vector<int>{1});
}

TEST(HostConfig, KeysValuesWarningsAndFlagsOnTop)
{
    const std::string text = "# a comment\n"
                             "app-name = Tintabel Lite\n"
                             "pictures-dir = /srv/pics\n"
                             "rate-url = https://example.org/rate?x=1&y=2\n"
                             "contact-url = mailto:help@example.org\n"
                             "featured-page = false\n"
                             "window = 360x640\n"
                             "lang = fr\n"
                             "colour = blue\n"           // unknown key
                             "window = huge\n"           // bad value keeps 360x640
                             "rate-url = javascript:x\n" // refused
                             "just words\n";
    HostSettings s;
    std::vector<int> warnedLines;
    ApplyHostConfig(text, s, [&](int line, const std::string&) { warnedLines.push_back(line); });
    EXPECT_EQ(warnedLines, (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(s.appName, "Tintabel Lite");
    EXPECT_EQ(s.picturesDir, "/srv/pics");
    EXPECT_EQ(s.rateUrl, "https://example.org/rate?x=1&y=2");
    EXPECT_EQ(s.contactUrl, "mailto:help@example.org");
    EXPECT_FALSE(s.featuredPage);
    EXPECT_EQ(s.windowWidth, 360);
    EXPECT_EQ(s.lang, "fr");

    std::string error;
    ASSERT_EQ(parse({"--lang", "ja", "--window", "720x1280"}, s, error), ParseOutcome::Run);
    EXPECT_EQ(s.lang, "ja");
    EXPECT_EQ(s.windowWidth, 720);
    EXPECT_EQ(s.appName, "Tintabel Lite");
}

} // namespace

namespace {

TEST(HostWindow, LargestNineBySixteenWithinTheDisplay)
{
    struct Case
    {
        int dw, dh, w, h;
    } cases[] = {
        {1920, 1080, 540, 960},  // height bound: 90% of 1080 is 972
        {1280, 1024, 513, 912},  //
        {3840, 2160, 720, 1280}, // never above the phone it stands for
        {1080, 1920, 720, 1280}, //
        {400, 1920, 360, 640},   // width bound: 90% of 400 is 360
        {0, 0, 720, 1280},       // no display measured
    };
    for (const Case& c : cases) {
        WindowSize s = DefaultWindowSize(c.dw, c.dh);
        EXPECT_EQ(s.width, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(s.height, c.h) << c.dw << "x" << c.dh;
        EXPECT_EQ(s.width * 16, s.height * 9);
    }
}

// Sets variables for one test and puts the old values back.
class ScopedEnv
{
public:
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(HostPaths, XdgVariablesUserDirsAndFallbacks)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("tintabel-xdg-" + std::to_string(getpid()));
    fs::create_directories(home / ".config");
    ScopedEnv env;
    env.set("HOME", home.c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(XdgDataHome(), home.string() + "/.local/share");
    EXPECT_EQ(XdgConfigHome(), home.string() + "/.config");
    EXPECT_EQ(XdgPicturesDir(), home.string() + "/Pictures");

    std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(XdgPicturesDir(), home.string() + "/Bilder");

    // Relative values are not XDG paths and are ignored.
    env.set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(XdgDataHome(), home.string() + "/.local/share");
    env.set("XDG_DATA_HOME", "/srv/data");
    env.set("XDG_PICTURES_DIR", "/srv/pictures");
    EXPECT_EQ(XdgDataHome(), "/srv/data");
    EXPECT_EQ(XdgPicturesDir(), "/srv/pictures");
    fs::remove_all(home);
}

} // namespace
