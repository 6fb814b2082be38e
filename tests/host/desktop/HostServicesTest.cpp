// The desktop host's services on real files and a real child process.
#include "content/WritableLock.h"
#include "dialogs/HostOutcome.h"
#include "host/desktop/AddressOpener.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ShareCopy.h"
#include "host/desktop/ShortPlace.h"
#include "platform/HostCallLog.h"
#include "platform/HostMethods.h"
#include "platform/JniUtil.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(HostCallLog, LinesParseWhateverTheArgumentsHold)
{
    TempDir dir;
    HostCallLog log;
    ASSERT_TRUE(log.open((dir.dir() / "host_calls.jsonl").string()));
    ASSERT_TRUE(log.append("tjEvent", {std::string("quote\" back\\ line\nfeed\ttab")}));
    ASSERT_TRUE(log.append("ShakePhone", {1}));
    ASSERT_TRUE(log.append("ExitGame", {}));
    auto written = lines(ReadFile(dir.dir() / "host_calls.jsonl"));
    ASSERT_EQ(written.size(), 3u);

    rapidjson::Document doc;
    doc.Parse(written[0].c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_STREQ(doc["method"].GetString(), "tjEvent");
    EXPECT_STREQ(doc["args"][0].GetString(), "quote\" back\\ line\nfeed\ttab");
    EXPECT_EQ(std::string(doc["time"].GetString()).size(), std::string("2026-01-01T00:00:00.000Z").size());
    doc.Parse(written[1].c_str());
    EXPECT_EQ(doc["args"][0].GetInt(), 1);
    doc.Parse(written[2].c_str());
    EXPECT_TRUE(doc["args"].IsArray());
    EXPECT_EQ(doc["args"].Size(), 0u);

    HostCallLog unopenable;
    EXPECT_FALSE(unopenable.open((dir.dir() / "missing" / "x.jsonl").string()));
    EXPECT_FALSE(unopenable.append("ExitGame", {}));
}

TEST(ShareCopy, SharesOfOneSecondKeepDistinctNames)
{
    TempDir dir;
    const fs::path source = dir.dir() / "share_tmp.png";
    std::ofstream(source, std::ios::binary) << "\x89PNG-bytes";
    const fs::path pictures = dir.dir() / "Pictures";
    std::tm tm{};
    tm.tm_year = 2026 - 1900, tm.tm_mon = 11, tm.tm_mday = 23, tm.tm_hour = 7, tm.tm_min = 5, tm.tm_sec = 9;
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);

    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        ShareResult r = CopyShareImage(source.string(), pictures.string(), when);
        ASSERT_TRUE(r.ok) << r.pathOrError;
        names.push_back(fs::path(r.pathOrError).filename().string());
        EXPECT_EQ(ReadFile(r.pathOrError), "\x89PNG-bytes");
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"tintabel-20261223-070509.png", "tintabel-20261223-070509-2.png",
                                        "tintabel-20261223-070509-3.png"}));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures / "Tintabel"), fs::directory_iterator()), 3);

    struct Bad
    {
        fs::path source;
        fs::path pictures;
    } bad[] = {
        {dir.dir() / "missing.png", pictures},
        {dir.dir(), pictures},    // a directory is no image
        {source, source / "sub"}, // pictures folder under a file
    };
    for (const Bad& b : bad) {
        ShareResult r = CopyShareImage(b.source.string(), b.pictures.string(), when);
        EXPECT_FALSE(r.ok) << b.source;
        EXPECT_FALSE(r.pathOrError.empty());
    }
}

TEST(WritableLock, SecondHolderIsTurnedAway)
{
    TempDir dir;
    std::string error;
    WritableLock first, second;
    ASSERT_EQ(first.acquire(dir.dir().string(), error), WritableLock::Result::Locked) << error;
    EXPECT_EQ(second.acquire(dir.dir().string(), error), WritableLock::Result::InUse);
    EXPECT_NE(error.find("in use"), std::string::npos);
    first.release();
    EXPECT_EQ(second.acquire(dir.dir().string(), error), WritableLock::Result::Locked);
    EXPECT_EQ(first.acquire((dir.dir() / "missing").string(), error), WritableLock::Result::Failed);
}

// A stand-in opener that records its arguments, one a line.
fs::path writeRecorder(const fs::path& dir)
{
    fs::path script = dir / "fake-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string waitForFile(const fs::path& p)
{
    for (int i = 0; i < 500 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ReadFile(p);
}

TEST(AddressOpener, OneArgumentNoShellOnlyWebAndMail)
{
    TempDir dir;
    fs::path recorder = writeRecorder(dir.dir());
    AddressOpener opener(recorder.string());
    std::string error;
    const std::string address = "https://example.org/a?b=1&c=$(touch x);d `id`";
    // Spaces would split it; a real address is sent encoded.
    ASSERT_FALSE(opener.open(address, error));
    const std::string encoded = "https://example.org/a?b=1&c=$(touch%20x);d%20`id`|rm";
    ASSERT_TRUE(opener.open(encoded, error)) << error;
    EXPECT_EQ(waitForFile(recorder.string() + ".args"), encoded + "\n");
    EXPECT_FALSE(fs::exists(dir.dir() / "x"));

    for (const char* refused : {"-x", "file:///etc/passwd", "javascript:alert(1)", "", "mailto:", "http://"})
        EXPECT_FALSE(opener.open(refused, error)) << refused;

    AddressOpener missing((dir.dir() / "no-such-program").string());
    EXPECT_FALSE(missing.open("https://example.org", error));
}

struct Told
{
    HostOutcome outcome;
    std::string place;
    bool operator==(const Told& o) const { return outcome == o.outcome && place == o.place; }
};

void PrintTo(const Told& t, std::ostream* os)
{
    *os << int(t.outcome) << " " << t.place;
}

TEST(DesktopHost, OffersItsMethodsAndLogsEveryCall)
{
    TempDir dir;
    HostSettings settings;
    settings.appName = "Tintabel Lite";
    settings.featuredPage = false;
    settings.picturesDir = (dir.dir() / "Pictures").string();
    HostCallLog log;
    ASSERT_TRUE(log.open((dir.dir() / "host_calls.jsonl").string()));
    AddressOpener opener((dir.dir() / "none").string());
    int exits = 0;
    std::vector<Told> told;
    DesktopHost host(settings, log, opener,
                     {[&] { ++exits; },
                      [&](HostOutcome o, const std::string& p) {
                          told.push_back({o, p});
                      },
                      [] { return 0; }, dir.dir().string()});
    JniUtil::SetBridge(&host);

    EXPECT_EQ(JniUtil::callString(HostMethods::getAppName), "Tintabel Lite");
    EXPECT_FALSE(JniUtil::callBool(HostMethods::IsShowAdBanner));
    EXPECT_FALSE(JniUtil::callBool(HostMethods::IsCameraAvailable)); // not offered: the no-camera path
    JniUtil::callFuncVoid("ExitGame");
    EXPECT_EQ(exits, 1);
    // The right name with another signature is a different method.
    EXPECT_FALSE(host.call("ExitGame", "(I)V", {1}).offered);
    EXPECT_EQ(exits, 1);

    std::ofstream(dir.dir() / "share_tmp.png") << "png";
    JniUtil::callVoid(HostMethods::ShareImage, (dir.dir() / "share_tmp.png").string());
    EXPECT_EQ(FilesUnder(dir.dir() / "Pictures" / "Tintabel", ".png").size(), 1u);
    JniUtil::callVoid(HostMethods::ShareImage, (dir.dir() / "gone.png").string());
    JniUtil::callFuncVoid("Praise"); // nothing configured: the player is told where to write
    JniUtil::SetBridge(nullptr);
    EXPECT_EQ(told, (std::vector<Told>{{HostOutcome::PictureSaved, "Pictures \u203a Tintabel"},
                                       {HostOutcome::PictureNotSaved, "Pictures \u203a Tintabel"},
                                       {HostOutcome::NoRatingAddress, kContactAddress}}));

    auto written = lines(ReadFile(dir.dir() / "host_calls.jsonl"));
    std::vector<std::string> methods;
    for (const std::string& l : written) {
        rapidjson::Document doc;
        doc.Parse(l.c_str());
        ASSERT_FALSE(doc.HasParseError()) << l;
        methods.push_back(doc["method"].GetString());
    }
    EXPECT_EQ(methods,
              (std::vector<std::string>{"getAppName", "IsShowAdBanner", "IsCameraAvailable", "ExitGame",
                                        "ExitGame", "ShareImage", "ShareImage", "Praise"}));
}

// What the player is told of each share, backup and address: the right
// outcome for each, the place in its short form, never the whole path.
TEST(DesktopHost, EachOutcomeIsToldWithItsPlace)
{
    TempDir dir;
    fs::path recorder = writeRecorder(dir.dir());
    HostSettings settings;
    settings.picturesDir = (dir.dir() / "home" / "Pictures").string();
    settings.documentsDir = (dir.dir() / "home" / "Documents").string();
    HostCallLog log;
    ASSERT_TRUE(log.open((dir.dir() / "host_calls.jsonl").string()));
    std::ofstream(dir.dir() / "share_tmp.png") << "png";
    std::ofstream(dir.dir() / "lapse.gif") << "GIF89a";
    std::ofstream(dir.dir() / "backup.zip") << "PK";
    fs::create_directories(dir.dir() / "home");
    std::ofstream(dir.dir() / "home" / "Documents") << "a file where the folder should be";

    const struct
    {
        const char* name;
        HostMethod method;
        std::string arg;
        std::string rateUrl, contactUrl;
        Told told;
    } cases[] = {
        {"picture",
         HostMethods::ShareImage,
         (dir.dir() / "share_tmp.png").string(),
         "",
         "",
         {HostOutcome::PictureSaved, "Pictures \u203a Tintabel"}},
        {"time-lapse",
         HostMethods::ShareImage,
         (dir.dir() / "lapse.gif").string(),
         "",
         "",
         {HostOutcome::TimeLapseSaved, "Pictures \u203a Tintabel"}},
        {"missing time-lapse",
         HostMethods::ShareImage,
         (dir.dir() / "gone.gif").string(),
         "",
         "",
         {HostOutcome::TimeLapseNotSaved, "Pictures \u203a Tintabel"}},
        {"backup into a file",
         HostMethods::SaveBackup,
         (dir.dir() / "backup.zip").string(),
         "",
         "",
         {HostOutcome::BackupNotSaved, "Documents"}},
        {"contact",
         HostMethods::ContactUs,
         "",
         "",
         "mailto:help@example.org?subject=Tintabel",
         {HostOutcome::AddressOpened, "help@example.org"}},
        {"no contact", HostMethods::ContactUs, "", "", "", {HostOutcome::NoContactAddress, kContactAddress}},
        {"rating",
         HostMethods::Praise,
         "",
         "https://www.example.org/apps/tintabel?x=1",
         "",
         {HostOutcome::RatingOpened, "example.org"}},
        {"rating refused",
         HostMethods::Praise,
         "",
         "javascript:alert(1)",
         "",
         {HostOutcome::NoRatingAddress, kContactAddress}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.rateUrl = c.rateUrl;
        settings.contactUrl = c.contactUrl;
        AddressOpener opener(recorder.string());
        std::vector<Told> told;
        DesktopHost host(settings, log, opener,
                         {[] {},
                          [&](HostOutcome o, const std::string& p) {
                              told.push_back({o, p});
                          },
                          [] { return 0; }, (dir.dir() / "home").string()});
        std::vector<HostArg> args;
        if (!c.arg.empty()) args.push_back(c.arg);
        host.call(c.method.name, c.method.signature, args);
        EXPECT_EQ(told, std::vector<Told>{c.told});
    }
    EXPECT_EQ(FilesUnder(dir.dir() / "home" / "Pictures" / "Tintabel", ".gif").size(), 1u);
}

TEST(ShortPlace, TheLastTwoPartsBelowHome)
{
    const struct
    {
        const char *folder, *home, *place;
    } cases[] = {
        {"/home/ann/Pictures/Tintabel", "/home/ann", "Pictures \u203a Tintabel"},
        {"/home/ann/Pictures/Tintabel/", "/home/ann/", "Pictures \u203a Tintabel"},
        {"/home/ann/Documents", "/home/ann", "Documents"},
        {"/home/ann/a/very/deep/Bilder/Tintabel", "/home/ann", "Bilder \u203a Tintabel"},
        {"/srv/shared/art/Tintabel", "/home/ann", "art \u203a Tintabel"},
        {"/home/annabel/Tintabel", "/home/ann", "annabel \u203a Tintabel"}, // not under /home/ann
        {"/mnt/x/../Photos/Tintabel", "", "Photos \u203a Tintabel"},
        {"/Tintabel", "/home/ann", "Tintabel"},
        {"/", "/home/ann", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortPlace(c.folder, c.home), c.place) << c.folder;
}

} // namespace

namespace {

// The address the game gives when the host has none is the one the README gives.
TEST(DesktopHost, TheContactAddressIsTheReadmes)
{
    EXPECT_NE(ReadFile(fs::path(TINTABEL_SOURCE_DIR) / "README.md").find(kContactAddress), std::string::npos);
}

} // namespace
