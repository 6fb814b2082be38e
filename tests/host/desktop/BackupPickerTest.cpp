// The settings' restore row on the desktop: the host call reaches the picker,
// and the picker answers with the named file, a file chosen through a real
// child process standing in for zenity, or the word to drop one.
#include "host/desktop/BackupPicker.h"
#include "engine/platform/MainThreadQueue.h"
#include "host/desktop/DesktopHost.h"
#include "platform/HostCallLog.h"
#include "platform/HostMethods.h"
#include "platform/JniUtil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Sets an environment variable for a scope, then puts it back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(BackupPicker, TheRowsHostCallReachesThePickerOnlyWhereOne)
{
    TempDir dir;
    HostCallLog log;
    ASSERT_TRUE(log.open((dir.dir() / "host_calls.jsonl").string()));
    HostSettings settings;
    AddressOpener opener;
    DesktopHost host(settings, log, opener,
                     {[] {}, [](HostOutcome, const std::string&) {}, [] { return 0; }, ""});
    EXPECT_FALSE(host.call(HostMethods::PickBackup.name, HostMethods::PickBackup.signature, {}).offered);
    int picks = 0;
    host.setBackupPick([&] { ++picks; });
    JniUtil::SetBridge(&host);
    JniUtil::callFuncVoid(HostMethods::PickBackup.name);
    JniUtil::SetBridge(nullptr);
    EXPECT_EQ(picks, 1);
}

TEST(BackupPicker, AnswersWithTheNamedFileAChosenOneOrTheWordToDropOne)
{
    TempDir dir;
    const fs::path bin = dir.dir() / "bin";
    fs::create_directories(bin);
    const fs::path chosen = dir.dir() / "my backup.zip";
    // zenity as the picker runs it: the choice on stdout, status 1 when cancelled.
    std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                                  << "[ -f \"$0.cancel\" ] && exit 1\nprintf '%s\\n' '" << chosen.string()
                                  << "'\n";
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    ScopedEnv display("DISPLAY", ":99");

    const struct
    {
        const char* name;
        std::string file;
        bool chooser;
        std::string path;
        bool cancel;
        std::string picked; // "" when nothing is picked
        bool toldToDrop;
    } cases[] = {
        {"named in the settings", "/tmp/given.zip", true, bin.string(), false, "/tmp/given.zip", false},
        {"chosen", "", true, bin.string(), false, chosen.string(), false},
        {"chooser cancelled", "", true, bin.string(), true, "", false},
        {"no zenity", "", true, (dir.dir() / "empty").string(), false, "", true},
        {"headless", "", false, bin.string(), false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv path("PATH", c.path.c_str());
        fs::remove(bin / "zenity.cancel");
        if (c.cancel) std::ofstream(bin / "zenity.cancel") << "";
        std::vector<std::string> picked;
        int toldToDrop = 0;
        {
            BackupPicker picker(
                c.file, c.chooser, [&](const std::string& p) { picked.push_back(p); }, [&] { ++toldToDrop; });
            picker.Pick();
            picker.Stop();
        }
        te::MainThreadQueue::instance().drain();
        EXPECT_EQ(picked, c.picked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.picked});
        EXPECT_EQ(toldToDrop, c.toldToDrop ? 1 : 0);
    }
    // The chooser was asked for backups only.
    std::ifstream args(bin / "zenity.args");
    std::string all((std::istreambuf_iterator<char>(args)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("--file-filter=Backups | *.zip *.ZIP"), std::string::npos) << all;
}

} // namespace
