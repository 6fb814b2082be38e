// backup export and restore through the real tool: the JSON they print, the
// folder that comes back, one line and status 1 for a refusal.
#include "CliRunner.h"
#include "content/WritableLock.h"

#include <gtest/gtest.h>

using namespace clitest;

namespace {

TEST(CliBackup, ExportRestoreAndOneLineRefusals)
{
    Cli cli("backup");
    const fs::path src = cli.dir() / "src", dst = cli.dir() / "dst", zip = cli.dir() / "b.zip";
    WriteFile(src / "myworks/mydata/3.zb", std::string("\1\2\0", 3));
    WriteFile(src / "photo/works/2000.png", "png");
    WriteFile(src / "download/data/3.zb", "left out");

    Result r = cli.run({"backup", "export", src.string(), zip.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"files\":2,\"bytes\":6}\n");
    r = cli.run({"backup", "restore", zip.string(), dst.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"files\":2,\"bytes\":6}\n");
    EXPECT_EQ(ReadFile(dst / "myworks/mydata/3.zb"), std::string("\1\2\0", 3));
    EXPECT_FALSE(fs::exists(dst / "download"));

    // A folder a game holds: refused, and said why.
    {
        WritableLock game;
        std::string error;
        ASSERT_EQ(game.acquire(dst.string(), error), WritableLock::Result::Locked);
        r = cli.run({"backup", "restore", zip.string(), dst.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(Lines(r.err), 1);
        EXPECT_NE(r.err.find("in use"), std::string::npos) << r.err;
        r = cli.run({"backup", "export", dst.string(), (cli.dir() / "c.zip").string()});
        EXPECT_EQ(r.status, 1);
    }
    // A file that is no backup names the entry and the reason on one line.
    WriteFile(cli.dir() / "bad.zip", "not an archive");
    r = cli.run({"backup", "restore", (cli.dir() / "bad.zip").string(), dst.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), 1);
    EXPECT_EQ(ReadFile(dst / "myworks/mydata/3.zb"), std::string("\1\2\0", 3));
}

} // namespace
