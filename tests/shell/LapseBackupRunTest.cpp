// The time-lapse and the backup through the real game binary: paint over two
// visits and share the time-lapse by named taps; back up from the settings
// and bring the backup back into a fresh folder with --restore.
#include "GameRun.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace testsupport;

using namespace e2e;

namespace {

TEST(LapseBackupRun, TwoVisitsShareATimeLapseGifAndABackupComesBackWhole)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path documents = box.root() / "documents";
    box.writeConfig("documents-dir = " + documents.string() + "\n");

    const fs::path first = box.writeScript(
        "first.txt",
        "wait 3.6\ndown 0 300 400\nwait 0.25\nmove 0 340 400\nmove 0 380 400\nup 0 380 400\nwait 0.3\n");
    ASSERT_EQ(box.game({"--headless", "--open-picture", "60001", "--script", first.string()}).status, 0);
    ASSERT_TRUE(fs::exists(box.writable() / "myworks/mydata/60001.lapse"));
    const std::string afterFirst = ReadFile(box.writable() / "myworks/mydata/60001.lapse");

    const fs::path second = box.writeScript(
        "second.txt", "wait 3.6\ndown 0 300 600\nwait 0.25\nmove 0 340 600\nmove 0 380 600\nup 0 380 600\n"
                      "wait 0.3\ntap @board/top/share\nwait 0.5\ntap @share_ui/lapse\nwait 5\n");
    RunResult r = box.game({"--headless", "--open-picture", "60001", "--script", second.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string afterSecond = ReadFile(box.writable() / "myworks/mydata/60001.lapse");
    EXPECT_GT(afterSecond.size(), afterFirst.size()) << "the second visit's changes follow the first's";
    EXPECT_EQ(afterSecond.compare(16, afterFirst.size() - 16, afterFirst, 16), 0);
    const auto gifs = FilesUnder(box.pictures(), ".gif");
    ASSERT_EQ(gifs.size(), 1u) << r.err;
    EXPECT_EQ(ReadFile(gifs[0]).substr(0, 6), "GIF89a");

    const fs::path backup =
        box.writeScript("backup.txt", "wait 3.5\ntap @menu/setting\ntap @backup/btn\nwait 0.5\n");
    r = box.game({"--headless", "--script", backup.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto zips = FilesUnder(documents, ".zip");
    ASSERT_EQ(zips.size(), 1u) << r.err;
    EXPECT_EQ(zips[0].filename().string().rfind("tintabel-backup-", 0), 0u);
    EXPECT_NE(r.err.find(zips[0].string()), std::string::npos) << "the host says where: " << r.err;

    const fs::path fresh = box.root() / "fresh";
    r = box.game(
        {"--headless", "--writable", fresh.string(), "--restore", zips[0].string(), "--seconds", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Into a folder that did not exist: it says what came back, and keeps no empty folder beside.
    EXPECT_NE(r.out.find("tintabel: restored 1 work and 0 photos and drawings"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("kept as"), std::string::npos) << r.out;
    for (const auto& e : fs::directory_iterator(box.root()))
        EXPECT_EQ(e.path().filename().string().rfind("tintabel-before-restore-", 0), std::string::npos)
            << e.path();
    const RunResult original = box.cli({"db", "dump", box.writable().string()});
    const RunResult restored = box.cli({"db", "dump", fresh.string()});
    ASSERT_EQ(original.status, 0);
    EXPECT_EQ(restored.out, original.out);
    EXPECT_EQ(ReadFile(fresh / "myworks/mydata/60001.lapse"), afterSecond);

    // A damaged backup: the game does not start, and the folder stays as it was.
    std::ofstream(box.root() / "bad.zip", std::ios::binary) << "PK not really";
    r = box.game(
        {"--headless", "--writable", fresh.string(), "--restore", (box.root() / "bad.zip").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not restore"), std::string::npos) << r.err;
    EXPECT_EQ(box.cli({"db", "dump", fresh.string()}).out, original.out);
}

// A backup comes back in a fresh folder, shows in My works, and the backup
// made from it restores to the same player, by --restore and through the
// settings' restore row.
TEST(LapseBackupRun, TheBackupAndRestoreScenarioBacksUpWhatItRestored)
{
    Sandbox box;
    RunResult r = box.game(box.scenario("backup_and_restore"));
    ASSERT_EQ(r.status, 0) << r.err;
    const RunResult restored = box.cli({"db", "dump", box.writable().string()});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.out.find("\"imageId\":60001"), std::string::npos) << restored.out;
    EXPECT_TRUE(fs::exists(box.writable() / "myworks/myimage/60001.png"));
    te::Image works;
    ASSERT_TRUE(LoadShot(box.shots() / "restored.png", works));

    const auto zips = FilesUnder(box.documents(), ".zip");
    ASSERT_EQ(zips.size(), 1u) << r.err;
    const fs::path again = box.root() / "again";
    r = box.game(
        {"--headless", "--writable", again.string(), "--restore", zips[0].string(), "--seconds", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.cli({"db", "dump", again.string()}).out, restored.out);
    EXPECT_EQ(ReadFile(again / "myworks/mydata/60001.zb"),
              ReadFile(box.writable() / "myworks/mydata/60001.zb"));

    // The settings' restore row in a running game: the picked backup is asked
    // about, then restored into the folder the game runs on.
    const fs::path picked = box.root() / "picked";
    ASSERT_EQ(box.cli({"db", "seed", picked.string(), "--tutorial-shown", "1"}).status, 0);
    const fs::path restoreRow =
        box.writeScript("restore_row.txt", "wait 3.5\ntap @menu/setting\nwait 0.3\ntap @restore/btn\n"
                                           "wait 0.5\ntap @dialog1/btn_yes\nwait 1\n");
    r = box.game({"--headless", "--writable", picked.string(), "--pick-backup", zips[0].string(), "--script",
                  restoreRow.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("tintabel: restored 1 work"), std::string::npos) << r.out;
    EXPECT_EQ(box.cli({"db", "dump", picked.string()}).out, restored.out);
}

} // namespace
