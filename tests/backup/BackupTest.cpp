// Sections: a round trip · hostile archives · a folder in use · a restore killed or
// stopped part way.
// Backup and restore: a folder comes back byte for byte; hostile archives
// are refused whole with the folder unchanged; a restore killed at any moment
// leaves one whole folder.
#include "ZipMaker.h"

#include "backup/BackupExport.h"
#include "backup/BackupRestore.h"
#include "content/GameDB.h"
#include "content/WritableLock.h"
#include "support/Files.h"
#include "support/KillLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::vector<uint8_t>>;

// Every file under dir but its lock and a restore's marker, by relative path.
Snapshot Take(const std::string& dir)
{
    Snapshot s;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return s;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().filename() == ".lock" ||
            e.path().filename() == ".tintabel-restore")
            continue;
        s[fs::relative(e.path(), dir).generic_string()] = ReadBytes(e.path().string());
    }
    return s;
}

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A player's folder: the database, the preferences, works, a photo picture, and downloads.
void MakePlayerFolder(const std::string& dir, int works)
{
    fs::create_directories(dir);
    GameDB db(dir);
    for (int id = 1; id <= works; ++id) {
        db.ChangeImage(id, 100, id % 101);
        WriteBytes(dir + "myworks/mydata/" + std::to_string(id) + ".zb",
                   std::vector<uint8_t>(100, uint8_t(id)));
        WriteBytes(dir + "myworks/myimage/" + std::to_string(id) + ".png",
                   std::vector<uint8_t>(60 + id % 7, uint8_t(id * 3)));
    }
    db.UnlockImage(7);
    db.AddPhoto(2000, 64);
    db.praiseDone = 1;
    ASSERT_TRUE(db.Save());
    ASSERT_TRUE(db.SavePhotoDB());
    ASSERT_TRUE(db.SaveSetting());
    WriteBytes(dir + "preferences.json", {'{', '}'});
    WriteBytes(dir + "myworks/mydata/1.lapse", {'T', 'L', 'P', 'S'});
    WriteBytes(dir + "photo/images/2000.zb", std::vector<uint8_t>(300, 9));
    WriteBytes(dir + "photo/works/2000.zb", std::vector<uint8_t>(64, 1));
    WriteBytes(dir + "download/data/5.zb", {1, 2, 3});
    WriteBytes(dir + "host_calls.jsonl", {'\n'});
}

// Restores ARCHIVE into DIR in a child process that stops dead the moment the
// restore reaches STEP, as a power cut would; false when it never got there.
bool RestoreStoppedAt(const std::string& archive, const std::string& dir, backup::RestoreStep step)
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        backup::SetRestoreStepHook([step](backup::RestoreStep s) {
            if (s == step) ::_exit(0);
        });
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        backup::RestoreBackup(archive, dir, lock, result, refusal);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Snapshot PlayerPart(Snapshot s)
{
    for (auto it = s.begin(); it != s.end();)
        it = it->first.rfind("download/", 0) == 0 || it->first == "host_calls.jsonl" ? s.erase(it) : ++it;
    return s;
}

TEST(Backup, ExportThenRestoreGivesEveryPlayerFileByteForByte)
{
    TempDir tmp;
    const std::string src = tmp / "player/";
    MakePlayerFolder(src, 40);
    backup::BackupFigures out;
    std::string error;
    ASSERT_TRUE(backup::ExportBackup(src, tmp / "b.zip", out, error)) << error;
    const Snapshot want = PlayerPart(Take(src));
    EXPECT_EQ(out.files, int(want.size()));
    EXPECT_FALSE(fs::exists(tmp / "b.zip.temp"));

    // Into a folder that does not exist yet, and over a folder with other works.
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "over a folder" : "into a new folder");
        const std::string dst = tmp / (over ? "other" : "fresh");
        if (over) MakePlayerFolder(dst + "/", 3);
        const Snapshot before = Take(dst);
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        ASSERT_TRUE(backup::RestoreBackup(tmp / "b.zip", dst, lock, result, refusal)) << refusal.Line();
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(Take(dst), want);
        EXPECT_EQ(result.figures.files, out.files);
        EXPECT_EQ(result.figures.bytes, out.bytes);
        EXPECT_EQ(result.works, 40);
        EXPECT_EQ(result.pictures, 1);
        if (over) {
            EXPECT_NE(result.keptAs.find("/tintabel-before-restore-"), std::string::npos) << result.keptAs;
            EXPECT_EQ(Take(result.keptAs), before);
        } else {
            // The folder made for the restore held nothing: none is kept beside it.
            EXPECT_EQ(result.keptAs, "");
            for (const std::string& name : Names(tmp.path()))
                EXPECT_EQ(name.rfind("tintabel-before-restore-", 0), std::string::npos) << name;
        }
        // The restored folder reads as the game reads it.
        GameDB db(dst, GameDB::Access::ReadOnly);
        EXPECT_EQ(db.GetWorksList().size(), 40u);
        EXPECT_EQ(db.praiseDone, 1);
        // Its lock is the one held: a second taker is refused.
        WritableLock other;
        std::string why;
        EXPECT_EQ(other.acquire(dst, why), WritableLock::Result::InUse);
    }
}

TEST(Backup, HostileArchivesAreRefusedWholeAndTheFolderIsUnchanged)
{
    TempDir tmp;
    const std::string dir = tmp / "player/";
    MakePlayerFolder(dir, 2);
    const std::string ok = "fills";
    const auto good = Listed("myworks/mydata/9.zb", ok);
    std::string badGame = ReadBytes(dir + "game.dat").empty() ? "" : std::string(40, '\7');
    std::vector<backup::ManifestFile> many(backup::kMaxEntries + 1);
    for (size_t i = 0; i < many.size(); ++i) many[i] = Listed("myworks/mydata/" + std::to_string(i), "");
    const std::string zeros(size_t(8) << 20, '\0');
    auto withLink = [](const char* name, unsigned type) {
        ZipEntry e{name, "", type, "/etc/passwd"};
        return e;
    };
    const struct
    {
        const char* name;
        std::vector<ZipEntry> entries;
        const char* entry; // expected in the refusal
        const char* reason;
    } cases[] = {
        {"traversal", {ManifestEntry({}), {"myworks/../../evil", "x"}}, "myworks/../../evil", ".."},
        {"traversal in the manifest",
         {ManifestEntry({Listed("photo/../../evil", "x")})},
         "manifest.json",
         ".."},
        {"absolute path", {ManifestEntry({}), {"/tmp/evil", "x"}}, "/tmp/evil", "absolute"},
        {"backslash",
         {ManifestEntry({Listed("myworks\\evil", "x")}), {"myworks\\evil", "x"}},
         "manifest.json",
         "backslash"},
        {"outside the folders",
         {ManifestEntry({Listed("download/5.zb", "x")}), {"download/5.zb", "x"}},
         "manifest.json",
         "outside"},
        {"symbolic link", {ManifestEntry({}), withLink("myworks/link", AE_IFLNK)}, "myworks/link", "link"},
        {"device", {ManifestEntry({}), withLink("myworks/dev", AE_IFCHR)}, "myworks/dev", "device"},
        {"hash mismatch", {ManifestEntry({good}), {good.path, "fillz"}}, "myworks/mydata/9.zb", "hash"},
        {"size mismatch", {ManifestEntry({good}), {good.path, "fill"}}, "myworks/mydata/9.zb", "size"},
        {"missing file", {ManifestEntry({good})}, "myworks/mydata/9.zb", "missing"},
        {"entry not in the manifest",
         {ManifestEntry({}), {good.path, ok}},
         "myworks/mydata/9.zb",
         "not in the manifest"},
        {"no manifest", {{good.path, ok}}, "manifest.json", "missing"},
        {"manifest not first", {{good.path, ok}, ManifestEntry({good})}, "manifest.json", "first"},
        {"bomb",
         {ManifestEntry({Listed("myworks/mydata/9.zb", "small")}), {"myworks/mydata/9.zb", zeros}},
         "myworks/mydata/9.zb",
         "inflates past"},
        {"more than 1 GiB",
         {ManifestEntry({{"myworks/a", uint64_t(700) << 20, 0}, {"myworks/b", uint64_t(700) << 20, 0}})},
         "manifest.json",
         "1 GiB"},
        {"too many entries", {ManifestEntry(many)}, "manifest.json", "100000"},
        {"damaged game.dat",
         {ManifestEntry({Listed("game.dat", badGame)}), {"game.dat", badGame}},
         "game.dat",
         "reader rejects"},
        {"another format",
         {{"manifest.json", "{\"format\":\"zip\",\"version\":1,\"files\":[]}"}},
         "manifest.json",
         "not a Tintabel backup"},
    };
    const Snapshot before = Take(dir);
    const std::vector<std::string> beside = Names(tmp.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zip = tmp / "hostile.zip";
        ASSERT_TRUE(WriteZip(zip, c.entries));
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        EXPECT_FALSE(backup::RestoreBackup(zip, dir, lock, result, refusal));
        EXPECT_EQ(refusal.entry, c.entry) << refusal.Line();
        EXPECT_NE(refusal.reason.find(c.reason), std::string::npos) << refusal.Line();
        EXPECT_EQ(Take(dir), before);
        fs::remove(zip);
        EXPECT_EQ(Names(tmp.path()), beside) << "nothing left beside the folder";
        EXPECT_FALSE(fs::exists("/tmp/evil"));
    }
    // Not an archive at all.
    WriteBytes(tmp / "junk.zip", {'P', 'K', 3, 4, 0, 0});
    WritableLock lock;
    backup::RestoreResult result;
    backup::Refusal refusal;
    EXPECT_FALSE(backup::RestoreBackup(tmp / "junk.zip", dir, lock, result, refusal));
    EXPECT_EQ(Take(dir), before);
}

TEST(Backup, AFolderInUseIsRefusedAndSaysWhy)
{
    TempDir tmp;
    const std::string dir = tmp / "player/";
    MakePlayerFolder(dir, 1);
    backup::BackupFigures figures;
    std::string error;
    ASSERT_TRUE(backup::ExportBackup(dir, tmp / "b.zip", figures, error));
    WritableLock game;
    ASSERT_EQ(game.acquire(dir, error), WritableLock::Result::Locked);
    WritableLock lock;
    backup::RestoreResult result;
    backup::Refusal refusal;
    EXPECT_FALSE(backup::RestoreBackup(tmp / "b.zip", dir, lock, result, refusal));
    EXPECT_NE(refusal.reason.find("in use"), std::string::npos) << refusal.Line();
    // The game itself restores with the lock it holds.
    EXPECT_TRUE(backup::RestoreBackup(tmp / "b.zip", dir, game, result, refusal)) << refusal.Line();
}

// A child restores two backups in turn, over and over, and is killed at a
// random moment; the folder is always one of the two, whole.
TEST(Backup, ARestoreKilledAtAnyMomentLeavesOneWholeFolder)
{
    TempDir tmp;
    const std::string a = tmp / "a/", b = tmp / "b/", dir = tmp / "player";
    MakePlayerFolder(a, 30);
    MakePlayerFolder(b, 12);
    backup::BackupFigures figures;
    std::string error;
    ASSERT_TRUE(backup::ExportBackup(a, tmp / "a.zip", figures, error));
    ASSERT_TRUE(backup::ExportBackup(b, tmp / "b.zip", figures, error));
    const Snapshot wantA = PlayerPart(Take(a)), wantB = PlayerPart(Take(b));
    MakePlayerFolder(dir + "/", 0);
    {
        WritableLock lock;
        backup::RestoreResult result;
        backup::Refusal refusal;
        ASSERT_TRUE(backup::RestoreBackup(tmp / "a.zip", dir, lock, result, refusal));
    }
    const testsupport::KillLoopResult loop = testsupport::KillAtRandom(
        {},
        [&](const std::function<void()>& ready) {
            for (int n = 0;; ++n) {
                WritableLock lock;
                backup::RestoreResult result;
                backup::Refusal refusal;
                if (!backup::RestoreBackup(tmp / (n % 2 ? "a.zip" : "b.zip"), dir, lock, result, refusal))
                    ::_exit(2);
                fs::remove_all(result.keptAs);
                if (n == 0) ready();
            }
        },
        [&](int kill) {
            const Snapshot now = Take(dir);
            EXPECT_TRUE(now == wantA || now == wantB) << "kill " << kill << ": " << now.size() << " files";
            return true;
        });
    ASSERT_TRUE(loop.error.empty()) << loop.error;
    EXPECT_GE(loop.kills, 5);
    // What a kill leaves beside the folder never stops the next restore.
    WritableLock lock;
    backup::RestoreResult result;
    backup::Refusal refusal;
    EXPECT_TRUE(backup::RestoreBackup(tmp / "b.zip", dir, lock, result, refusal)) << refusal.Line();
    EXPECT_EQ(Take(dir), wantB);
}

// A restore stopped at each of its steps as a kill stops it (no clean-up
// runs), then the next start settles what it left: the folder is the old one
// or the restored one, the replaced one is kept under its visible name, and
// no hidden folder remains.
TEST(Backup, ARestoreStoppedAtEachStepIsFinishedOrUndoneAtTheNextStart)
{
    const struct
    {
        backup::RestoreStep step;
        const char* name;
        bool restored; // the folder is the backup's afterwards
    } cases[] = {
        {backup::RestoreStep::FolderMade, "folder made", false},
        {backup::RestoreStep::FileWritten, "first file written", false},
        {backup::RestoreStep::Checked, "checked", false},
        {backup::RestoreStep::Swapped, "swapped", true},
        {backup::RestoreStep::KeptAside, "kept aside", true},
    };
    TempDir tmp;
    const std::string a = tmp / "a/";
    MakePlayerFolder(a, 6);
    backup::BackupFigures figures;
    std::string error;
    ASSERT_TRUE(backup::ExportBackup(a, tmp / "a.zip", figures, error));
    const Snapshot wantNew = PlayerPart(Take(a));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string parent = tmp / c.name;
        const std::string dir = parent + "/player";
        MakePlayerFolder(dir + "/", 2);
        const Snapshot wantOld = Take(dir);
        ASSERT_TRUE(RestoreStoppedAt(tmp / "a.zip", dir, c.step)) << "the step was never reached";

        WritableLock lock;
        std::string why;
        ASSERT_EQ(lock.acquire(dir, why), WritableLock::Result::Locked) << why;
        backup::SettleInterruptedRestore(dir);
        EXPECT_EQ(Take(dir), c.restored ? wantNew : wantOld);
        int kept = 0;
        for (const std::string& name : Names(parent)) {
            EXPECT_NE(name[0], '.') << name << " is left hidden";
            if (name.rfind("tintabel-before-restore-", 0) == 0) {
                ++kept;
                EXPECT_EQ(Take(parent + "/" + name), wantOld);
            }
        }
        EXPECT_EQ(kept, c.restored ? 1 : 0);
        // Settled once: a second start changes nothing.
        EXPECT_TRUE(backup::SettleInterruptedRestore(dir).empty());
    }
}

// Into a new folder, stopped right after the swap: the next start finds the
// replaced folder held nothing, and removes it rather than keep it.
TEST(Backup, ARestoreIntoANewFolderStoppedAfterTheSwapKeepsNoEmptyFolder)
{
    TempDir tmp;
    const std::string a = tmp / "a/";
    MakePlayerFolder(a, 3);
    backup::BackupFigures figures;
    std::string error;
    ASSERT_TRUE(backup::ExportBackup(a, tmp / "a.zip", figures, error));
    const std::string parent = tmp / "new", dir = parent + "/player";
    ASSERT_TRUE(RestoreStoppedAt(tmp / "a.zip", dir, backup::RestoreStep::Swapped))
        << "the swap was never reached";
    WritableLock lock;
    std::string why;
    ASSERT_EQ(lock.acquire(dir, why), WritableLock::Result::Locked) << why;
    EXPECT_EQ(backup::SettleInterruptedRestore(dir).size(), 1u);
    EXPECT_EQ(Take(dir), PlayerPart(Take(a)));
    EXPECT_EQ(Names(parent), std::vector<std::string>{"player"});
}

} // namespace
