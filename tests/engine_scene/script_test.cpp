// The headless script: parsing with file and line in every error, and the
// player's timing: what each command delivers in which frame.
#include "SceneTestSupport.h"

#include "engine/backend/Script.h"
#include "engine/backend/ScriptPlayer.h"
#include "engine/input/EventListener.h"

#include <filesystem>
#include <fstream>

using namespace te;

namespace {

struct BadLine
{
    const char* text;
    int line;
    const char* message;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(ScriptErrors, NameTheFileAndLine)
{
    const BadLine& c = GetParam();
    std::vector<ScriptCommand> out;
    ScriptError error;
    EXPECT_FALSE(parseScript(c.text, "demo.txt", out, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.text(), std::string("demo.txt:") + std::to_string(c.line) + ": " + c.message);
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(BadLine{"tap 1 2\njump 3 4\n", 2, "unknown command \"jump\""},
                      BadLine{"# c\n\ndrag 1 2 3 4\n", 3, "drag needs X1 Y1 X2 Y2 SECONDS"},
                      BadLine{"tap 1 two\n", 1, "tap needs X Y"},
                      BadLine{"press 1 2 -1\n", 1, "press: SECONDS must not be negative"},
                      BadLine{"pinch 1 2 0 1\n", 1, "pinch FACTOR must be above 0"},
                      BadLine{"down x 1 2\n", 1, "bad finger id \"x\""},
                      BadLine{"key home\n", 1, "key takes one key name: back"},
                      BadLine{"shot out.jpg\n", 1, "shot file must end in .png"},
                      BadLine{"wait nan\n", 1, "wait needs SECONDS"},
                      BadLine{"move 1 2 1e40\n", 1, "move: X and Y must be numbers"}),
    [](const auto& info) { return "line" + std::to_string(info.index); });

TEST(ScriptParsing, ReadsEveryCommandAndSkipsComments)
{
    const char* text = "# a comment\r\n"
                       "down 0 10 20\n  move 0 11 21\nup 0 12 22\n"
                       "tap 5 6\npress 7 8 0.5\ndrag 1 2 3 4 0.25\npinch 100 200 1.5 0.3\n"
                       "key back\nwait 2\nshot a.png\n";
    std::vector<ScriptCommand> out;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, "t", out, error)) << error.text();
    ASSERT_EQ(out.size(), 10u);
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : out) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Move, K::Up, K::Tap, K::Press, K::Drag, K::Pinch, K::KeyBack,
                                     K::Wait, K::Shot}));
    EXPECT_EQ(out[1].a, Vec2(11, 21));
    EXPECT_EQ(out[5].b, Vec2(3, 4));
    EXPECT_FLOAT_EQ(out[6].factor, 1.5f);
    EXPECT_EQ(out[9].file, "a.png");
    EXPECT_EQ(out[9].line, 11);
    ScriptError missing;
    EXPECT_FALSE(loadScriptFile("/no/such/script.txt", out, missing));
    EXPECT_EQ(missing.text(), "/no/such/script.txt:0: cannot be read");
}

// Records, per frame, what an all-at-once listener and a key listener heard.
struct Recorder
{
    std::vector<std::string> log;
    explicit Recorder(Scene* scene)
    {
        Node* n = Node::create();
        scene->addChild(n);
        auto frame = [] { return std::to_string(Director::instance().getTotalFrames()); };
        auto* l = TouchListenerAllAtOnce::create();
        auto note = [this, frame](const char* what, const std::vector<Touch*>& ts) {
            std::string s = frame() + " " + what;
            for (Touch* t : ts) {
                Vec2 p = Director::instance().worldToWindow(t->getLocation());
                s += " " + std::to_string(t->getId()) + "@" + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y));
            }
            log.push_back(s);
        };
        l->onTouchesBegan = [note](const std::vector<Touch*>& ts, Event*) { note("began", ts); };
        l->onTouchesMoved = [note](const std::vector<Touch*>& ts, Event*) { note("moved", ts); };
        l->onTouchesEnded = [note](const std::vector<Touch*>& ts, Event*) { note("ended", ts); };
        auto* k = KeyListener::create();
        k->onKeyPressed = [this, frame](KeyCode c, Event*) {
            log.push_back(frame() + " key" + std::to_string(int(c)));
        };
        Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    }
};

TEST(ScriptPlayback, EachCommandLandsInItsFrames)
{
    test::SceneRig rig;
    Recorder rec(rig.scene());
    uint64_t f0 = Director::instance().getTotalFrames();
    auto at = [&](int k) { return std::to_string(f0 + uint64_t(k)); };
    ScriptPlayer& p = rig.session().script();
    p.tap(Vec2(10, 20));                         // frame 1
    p.press(Vec2(30, 40), 2.f / 60.f);           // frames 2..4
    p.wait(1.f / 60.f);                          // frame 5
    p.drag(Vec2(0, 0), Vec2(30, 0), 3.f / 60.f); // frames 6..9
    p.keyBack();                                 // frame 10
    ASSERT_TRUE(rig.session().runScript(100));
    std::vector<std::string> want{at(1) + " began 0@10,20", at(1) + " ended 0@10,20",
                                  at(2) + " began 0@30,40", at(4) + " ended 0@30,40",
                                  at(6) + " began 0@0,0",   at(7) + " moved 0@10,0",
                                  at(8) + " moved 0@20,0",  at(9) + " moved 0@30,0",
                                  at(9) + " ended 0@30,0",  at(10) + " key6"};
    EXPECT_EQ(rec.log, want);
}

TEST(ScriptPlayback, PinchPutsTwoFingersAboutTheCentre)
{
    test::SceneRig rig;
    Recorder rec(rig.scene());
    rig.session().script().pinch(Vec2(100, 50), 2.f, 2.f / 60.f);
    ASSERT_TRUE(rig.session().runScript(100));
    ASSERT_EQ(rec.log.size(), 6u);
    EXPECT_NE(rec.log[0].find("began 0@0,50"), std::string::npos) << rec.log[0];
    EXPECT_NE(rec.log[1].find("began 1@200,50"), std::string::npos) << rec.log[1];
    EXPECT_NE(rec.log[2].find("moved 0@-50,50 1@250,50"), std::string::npos) << rec.log[2];
    EXPECT_NE(rec.log[3].find("moved 0@-100,50 1@300,50"), std::string::npos) << rec.log[3];
}

TEST(ScriptPlayback, ShotsAreTakenFromTheFrameTheyAreReachedIn)
{
    test::SceneRig rig(40, 30);
    namespace fs = std::filesystem;
    std::string dir = test::artefactDir() + "/shots";
    fs::remove_all(dir);
    rig.session().setScreenshotDir(dir);
    fs::create_directories(dir);
    std::vector<ScriptCommand> cmds;
    ScriptError error;
    ASSERT_TRUE(parseScript("wait 0.1\nshot one.png\n", "s", cmds, error));
    rig.session().script().queue(cmds);
    ASSERT_TRUE(rig.session().runScript(100));
    EXPECT_TRUE(fs::exists(dir + "/one.png"));
}

} // namespace
