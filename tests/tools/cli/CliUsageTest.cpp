#include "CliRunner.h"

#include <gtest/gtest.h>

using namespace clitest;

TEST(CliUsage, ExitStatusesAndOneLineErrors)
{
    Cli cli("usage");
    struct Case
    {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{}, 2},
        {{"pack"}, 2},
        {{"pack", "frobnicate"}, 2},
        {{"pack", "list"}, 2},
        {{"pack", "list", "a", "b"}, 2},
        {{"picture", "info", "x.zb", "--nope"}, 2},
        {{"catalogue", "dump", ".", "--writable"}, 2},
        {{"pack", "list", "/nonexistent/game.data"}, 1},
        {{"db", "dump", "/nonexistent/dir"}, 1},
        {{"catalogue", "dump", "/nonexistent/dir"}, 1},
        {{"catalogue", "dump", cli.dir().string()}, 1},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        const Result r = cli.run(c.args);
        EXPECT_EQ(r.status, c.status) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_EQ(Lines(r.err), 1) << joined << ": " << r.err;
    }
}

TEST(CliUsage, HelpListsEveryCommand)
{
    Cli cli("help");
    const Result r = cli.run({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* command :
         {"picture info FILE", "picture works-image PICTURE WORKS OUT.png", "picture pack", "picture unpack",
          "db dump DIR", "db seed DIR", "pack build DIR OUT", "pack list PACK", "pack cat PACK NAME",
          "catalogue dump RES_DIR"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}
