// Leaving the game with a board open keeps the visit: the run's end and a
// termination signal both save the work first.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace e2e;

namespace {

// A long press on the face of picture 60001 at its fit scale, then a stroke along a row.
const char* const kPaint = "wait 3.6\ndown 0 300 400\nwait 0.25\nmove 0 320 400\nmove 0 340 400\n"
                           "move 0 360 400\nup 0 360 400\nwait 0.3\n";

void ExpectWorkSaved(const Sandbox& box)
{
    EXPECT_TRUE(fs::exists(box.writable() / "myworks/mydata/60001.zb"));
    EXPECT_TRUE(fs::exists(box.writable() / "myworks/myimage/60001.png"));
    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document db;
    db.Parse(dump.out.c_str());
    ASSERT_FALSE(db.HasParseError());
    ASSERT_EQ(db["works"].Size(), 1u);
    EXPECT_EQ(db["works"][0]["imageId"].GetInt(), 60001);
}

TEST(Quit, TheEndOfTheRunSavesAnOpenBoard)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path script = box.writeScript("paint.txt", kPaint);
    RunResult r = box.game({"--headless", "--open-picture", "60001", "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectWorkSaved(box);
}

TEST(Quit, ATerminationSignalSavesAnOpenBoard)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Sandbox box;
        box.seedTutorialShown();
        const fs::path script =
            box.writeScript("paint.txt", std::string(kPaint) + "shot painted.png\nwait 100000\n");
        Running game = box.startGame({"--headless", "--open-picture", "60001", "--script", script.string()});
        // The shot says the stroke is in; until then the signal would come too early.
        for (int i = 0; i < 6000 && !fs::exists(box.shots() / "painted.png"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(box.shots() / "painted.png"));
        ::kill(game.pid, sig);
        RunResult r = Finish(game, 60);
        EXPECT_EQ(r.status, 0) << r.err;
        ExpectWorkSaved(box);
    }
}

} // namespace
