// Flags, the config file and the checks they share.
#include "host/desktop/HostSettings.h"

#include <gtest/gtest.h>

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
                     "--open-picture", "60001", "--seconds=2.5"},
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
