// catalogue search through the real tool over the built catalogue: the game's
// search in the language asked for, with the names of the pack's tables.
#include "CliRunner.h"

#include <gtest/gtest.h>

using namespace clitest;

namespace {

TEST(CliSearch, FindsWhatTheGameFindsInTheLanguageAsked)
{
    const Cli cli("search");
    const std::string out = TINTABEL_OUT_DIR;
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string json;
    };
    const Case cases[] = {
        {{"catalogue", "search", out, "猫脸", "--lang", "zh_CN"},
         0,
         R"([{"imageId":10001,"typeId":1,"name":"猫脸"},{"imageId":980008,"typeId":98,"name":"猫脸"}])"
         "\n"},
        {{"catalogue", "search", out, "HAMST", "--lang", "de"},
         0,
         R"([{"imageId":10004,"typeId":1,"name":"Hamster"}])"
         "\n"},
        {{"catalogue", "search", out, "qqqq", "--lang", "ru"}, 0, "[]\n"},
        {{"catalogue", "search", cli.dir().string(), "cat"}, 1, ""},
    };
    for (const Case& c : cases) {
        const Result r = cli.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[3] << ": " << r.err;
        EXPECT_EQ(r.out, c.json) << c.args[3];
    }
}

} // namespace
