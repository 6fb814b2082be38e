// The desktop host's services on real files and a real child process.
#include "content/WritableLock.h"
#include "host/desktop/AddressOpener.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ShareCopy.h"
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
    std::vector<std::string> told;
    DesktopHost host(
        settings, log, opener,
        {[&] { ++exits; }, [&](const std::string& m) { told.push_back(m); }, [] { return 0; }, {}});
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
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(settings.picturesDir + "/Tintabel/tintabel-"), std::string::npos) << told[0];
    JniUtil::callVoid(HostMethods::ShareImage, (dir.dir() / "gone.png").string());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("could not share"), std::string::npos);
    JniUtil::callFuncVoid("Praise"); // nothing configured: a stderr line, nothing started
    JniUtil::SetBridge(nullptr);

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

TEST(DesktopHost, AShareInAWindowIsANoticeAndAFailureStillTellsThePlayer)
{
    TempDir dir;
    HostSettings settings;
    settings.picturesDir = (dir.dir() / "Pictures").string();
    HostCallLog log;
    ASSERT_TRUE(log.open((dir.dir() / "host_calls.jsonl").string()));
    AddressOpener opener((dir.dir() / "none").string());
    std::vector<std::string> told, noticed;
    DesktopHost host(settings, log, opener,
                     {[] {}, [&](const std::string& m) { told.push_back(m); }, [] { return 0; },
                      [&](const std::string& m) { noticed.push_back(m); }});
    std::ofstream(dir.dir() / "share_tmp.png") << "png";
    host.call(HostMethods::ShareImage.name, HostMethods::ShareImage.signature,
              {(dir.dir() / "share_tmp.png").string()});
    ASSERT_EQ(noticed.size(), 1u);
    EXPECT_NE(noticed[0].find(settings.picturesDir + "/Tintabel/"), std::string::npos) << noticed[0];
    EXPECT_TRUE(told.empty());
    host.call(HostMethods::ShareImage.name, HostMethods::ShareImage.signature,
              {(dir.dir() / "gone.png").string()});
    EXPECT_EQ(noticed.size(), 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not share"), std::string::npos);
}

} // namespace
