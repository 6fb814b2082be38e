// Sections: errors · parsing · playback, frame by frame · named targets.
// The headless script: parsing with file and line in every error, and the
// player's timing: what each command delivers in which frame.
#include "SceneTestSupport.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/backend/Script.h"
#include "engine/backend/ScriptPlayer.h"
#include "engine/backend/ScriptTarget.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyNames.h"

#include <filesystem>
#include <fstream>

using namespace te;

namespace {

// One faulty script with the line, counted from 1, that the error must name. The message leaves
// out the "file:line: " prefix, which the test puts in front.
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
    ::testing::Values(
        BadLine{"tap 1 2\njump 3 4\n", 2, "unknown command \"jump\""},
        BadLine{"# c\n\ndrag 1 2 3 4\n", 3, "drag needs X1 Y1 X2 Y2 SECONDS"},
        BadLine{"tap 1 two\n", 1, "tap needs X Y"},
        BadLine{"press 1 2 -1\n", 1, "press: SECONDS must not be negative"},
        BadLine{"pinch 1 2 0 1\n", 1, "pinch FACTOR must be above 0"},
        BadLine{"down x 1 2\n", 1, "bad finger id \"x\""},
        BadLine{"key hom\n", 1,
                "key takes one key name (back, enter, space, left, +, shift+1, ctrl+s, f1, ...)"},
        BadLine{"keydown shift+\n", 1,
                "keydown takes one key name (back, enter, space, left, +, shift+1, ctrl+s, f1, ...)"},
        BadLine{"key f13\n", 1,
                "key takes one key name (back, enter, space, left, +, shift+1, ctrl+s, f1, ...)"},
        BadLine{"hover 1\n", 1, "hover needs X Y"},
        BadLine{"wait 1\ntext \n", 2, "text needs the text to type"},
        BadLine{"resize 0 100\n", 1, "resize needs W H, whole numbers above 0"},
        BadLine{"resize 10.5 100\n", 1, "resize needs W H, whole numbers above 0"},
        BadLine{"shot out.jpg\n", 1, "shot file must end in .png"},
        BadLine{"wait nan\n", 1, "wait needs SECONDS"},
        BadLine{"move 1 2 1e40\n", 1, "move: X and Y must be numbers"},
        BadLine{"tap @\n", 1, "bad node name \"@\": @NAME or @NAME/NAME..."},
        BadLine{"tap @menu/\n", 1, "bad node name \"@menu/\": @NAME or @NAME/NAME..."},
        BadLine{"press @/menu 1\n", 1, "bad node name \"@/menu\": @NAME or @NAME/NAME..."},
        BadLine{"drag @a//b 1 2 1\n", 1, "bad node name \"@a//b\": @NAME or @NAME/NAME..."},
        BadLine{"tap @menu 5\n", 1, "tap needs X Y or @NAME"},
        BadLine{"press @menu\n", 1, "press needs @NAME SECONDS"},
        BadLine{"press @menu -1\n", 1, "press: SECONDS must not be negative"},
        BadLine{"drag @menu 10 0\n", 1, "drag needs @NAME DX DY SECONDS"},
        BadLine{"drag @menu 10 0 0.5 9\n", 1, "drag needs @NAME DX DY SECONDS"},
        BadLine{"wait @toast\n", 1, "wait needs @NAME SECONDS"},
        BadLine{"wait @toast/ 5\n", 1, "bad node name \"@toast/\": @NAME or @NAME/NAME..."},
        BadLine{"wait @toast -1\n", 1, "wait: SECONDS must not be negative"}),
    [](const auto& test) { return "line" + std::to_string(test.index); });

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
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Move, K::Up, K::Tap, K::Press, K::Drag, K::Pinch, K::Key,
                                     K::Wait, K::Shot}));
    EXPECT_EQ(out[1].a, Vec2(11, 21));
    // With plain coordinates b is the drag's end point; with a node name it is an offset.
    EXPECT_EQ(out[5].b, Vec2(3, 4));
    EXPECT_FLOAT_EQ(out[6].factor, 1.5f);
    EXPECT_EQ(out[9].file, "a.png");
    EXPECT_EQ(out[9].line, 11);
    // An empty target marks a command given by coordinates.
    EXPECT_TRUE(out[0].target.empty());
    EXPECT_EQ(out[0].source, "t");
    ScriptError missing;
    EXPECT_FALSE(loadScriptFile("/no/such/script.txt", out, missing));
    EXPECT_EQ(missing.text(), "/no/such/script.txt:0: cannot be read");
}

TEST(ScriptParsing, KeyNamesWithModifiers)
{
    struct Case
    {
        const char* name;
        KeyCode code;
        uint8_t mods;
    };
    // A plus sign is both separator and key: "+" alone is the plus key, "shift++" is Shift with
    // the plus key, and "ctrl+" below is refused because no key follows. Upper and lower case are
    // treated alike, for modifiers as well as keys.
    const Case cases[] = {
        {"back", KeyCode::Back, KeyModNone},
        {"ENTER", KeyCode::Enter, KeyModNone},
        {"alt+enter", KeyCode::Enter, KeyModAlt},
        {"1", digitKey(1), KeyModNone},
        {"shift+0", digitKey(0), KeyModShift},
        {"ctrl+s", letterKey('S'), KeyModCtrl},
        {"Ctrl+Shift+Z", letterKey('Z'), KeyModCtrl | KeyModShift},
        {"b", letterKey('B'), KeyModNone},
        {"[", KeyCode::BracketLeft, KeyModNone},
        {"]", KeyCode::BracketRight, KeyModNone},
        {"+", KeyCode::Plus, KeyModNone},
        {"shift++", KeyCode::Plus, KeyModShift},
        {"minus", KeyCode::Minus, KeyModNone},
        {"?", KeyCode::Question, KeyModNone},
        {"/", KeyCode::Slash, KeyModNone},
        {"backspace", KeyCode::Backspace, KeyModNone},
        {"f1", KeyCode::F1, KeyModNone},
        {"f11", KeyCode::F11, KeyModNone},
        {"f12", KeyCode::F12, KeyModNone},
        {"pageup", KeyCode::PageUp, KeyModNone},
        {"home", KeyCode::Home, KeyModNone},
        {"space", KeyCode::Space, KeyModNone},
    };
    for (const Case& c : cases) {
        KeyCode code = KeyCode::None;
        // Filled with ones, so a parser that forgets to write the modifiers is caught in the rows
        // that expect none.
        uint8_t mods = 0xff;
        EXPECT_TRUE(parseKeyName(c.name, code, mods)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(mods, c.mods) << c.name;
    }
    // f0 and f13 lie just outside the accepted f1 to f12, and f01 shows that a leading zero is not
    // skipped. A modifier by itself is no key, nor is a run of letters that is not a known name.
    for (const char* bad : {"", "f0", "f01", "f13", "ctrl+", "shift", "aa", "escape!"}) {
        KeyCode code;
        uint8_t mods;
        EXPECT_FALSE(parseKeyName(bad, code, mods)) << bad;
    }
}

TEST(ScriptParsing, KeysHoverAndResize)
{
    std::vector<ScriptCommand> out;
    ScriptError error;
    ASSERT_TRUE(parseScript("key shift+3\nkeydown space\nhover 10 20\nkeyup space\nresize 1280 720\n",
                            "k.txt", out, error))
        << error.text();
    ASSERT_EQ(out.size(), 5u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(out[0].kind, K::Key);
    // The key stays the digit 3 and Shift is reported beside it; the pair is not turned into the
    // character a keyboard would type.
    EXPECT_EQ(out[0].key, digitKey(3));
    EXPECT_EQ(out[0].mods, KeyModShift);
    EXPECT_EQ(out[1].kind, K::KeyDown);
    EXPECT_EQ(out[1].key, KeyCode::Space);
    EXPECT_EQ(out[2].kind, K::Hover);
    EXPECT_EQ(out[2].a, Vec2(10, 20));
    EXPECT_EQ(out[3].kind, K::KeyUp);
    EXPECT_EQ(out[4].kind, K::Resize);
    EXPECT_EQ(out[4].width, 1280);
    EXPECT_EQ(out[4].height, 720);
}

TEST(ScriptParsing, TextKeepsTheRestOfTheLine)
{
    std::vector<ScriptCommand> out;
    ScriptError error;
    ASSERT_TRUE(parseScript("text cat  face \r\n  text 猫脸\ncompose mao\ncompose\ntext #1\ntext  f\n",
                            "t.txt", out, error))
        << error.text();
    using K = ScriptCommand::Kind;
    // One space ends the command word and the rest belongs to the text: "text  f" gives " f", and
    // "cat  face " keeps its double and its trailing space while the carriage return goes. A #
    // after the command is text, not a comment. Compose may be empty, whereas the error table
    // refuses a text command without text.
    const std::pair<K, std::string> expected[] = {{K::Text, "cat  face "}, {K::Text, "猫脸"},
                                                  {K::Compose, "mao"},     {K::Compose, ""},
                                                  {K::Text, "#1"},         {K::Text, " f"}};
    // Must stop the test on a mismatch, since the loop indexes expected by the size of out.
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].first) << i;
        EXPECT_EQ(out[i].text, expected[i].second) << i;
    }
}

TEST(ScriptParsing, NamedCommandsKeepThePathAndTheirNumbers)
{
    std::vector<ScriptCommand> out;
    ScriptError error;
    ASSERT_TRUE(parseScript("tap @menu/album\npress @board/tools/tip 0.4\ndrag @palette -300 0 0.5\n",
                            "n.txt", out, error))
        << error.text();
    ASSERT_EQ(out.size(), 3u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(out[0].kind, K::Tap);
    // The @ marks a name in the script and is not stored; the slashes stay, ready for the search
    // by path.
    EXPECT_EQ(out[0].target, "menu/album");
    EXPECT_EQ(out[1].kind, K::Press);
    EXPECT_EQ(out[1].target, "board/tools/tip");
    EXPECT_FLOAT_EQ(out[1].seconds, 0.4f);
    EXPECT_EQ(out[2].kind, K::Drag);
    EXPECT_EQ(out[2].target, "palette");
    EXPECT_EQ(out[2].b, Vec2(-300, 0)); // the offset, not an end point
    EXPECT_FLOAT_EQ(out[2].seconds, 0.5f);
    EXPECT_EQ(out[2].line, 3);
    EXPECT_EQ(out[2].source, "n.txt");
}

// Records, per frame, what an all-at-once listener and a key listener heard.
struct Recorder
{
    std::vector<std::string> log;
    // The callbacks keep this pointer, so a Recorder must not be copied or moved and has to
    // outlive every frame that delivers input. Tests declare it after the rig and run no frames
    // once it is gone. The listeners hang on a node of their own in the scene.
    explicit Recorder(Scene* scene)
    {
        Node* n = Node::create();
        scene->addChild(n);
        auto frame = [] { return std::to_string(Director::instance().getTotalFrames()); };
        auto* l = TouchListenerAllAtOnce::create();
        // Builds one entry per callback, not per finger: the frame number, the event, then id@x,y
        // for each touch. Two fingers moving together thus share an entry.
        auto note = [this, frame](const char* what, const std::vector<Touch*>& ts) {
            std::string s = frame() + " " + what;
            for (Touch* t : ts) {
                // Touches arrive in world coordinates, so they are turned back into window points,
                // the units the scripts use. The int casts below cut the fraction towards zero:
                // 617.5 is logged as 617.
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
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, n);
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(k, n);
    }
};

TEST(ScriptPlayback, EachCommandLandsInItsFrames)
{
    test::SceneRig rig;
    Recorder rec(rig.scene());
    // Read after the rig has run its own first frame, so at(1) is the first frame the script
    // plays.
    uint64_t f0 = Director::instance().getTotalFrames();
    auto at = [&](int k) { return std::to_string(f0 + uint64_t(k)); };
    ScriptPlayer& p = rig.session().script();
    p.tap(Vec2(10, 20));                         // frame 1
    p.press(Vec2(30, 40), 2.f / 60.f);           // frames 2..4
    p.wait(1.f / 60.f);                          // frame 5
    p.drag(Vec2(0, 0), Vec2(30, 0), 3.f / 60.f); // frames 6..9
    p.keyBack();                                 // frame 10
    ASSERT_TRUE(rig.session().runScript(100));
    // A tap begins and ends within one frame. A press of 2/60 s begins in frame 2 and ends in
    // frame 4, and the wait leaves frame 5 silent. The drag covers 30 points in three frames, 10
    // in each, and the finger lifts in the same frame as the last move. The 6 after "key" is the
    // integer value of the code that keyBack sends.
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
    // The fingers start 100 points either side of x 100, at 0 and 200. Factor 2 widens that to 200
    // either side, so over two frames they pass -50 and 250 and stop at -100 and 300. Positions
    // outside the 200-point window are delivered all the same.
    rig.session().script().pinch(Vec2(100, 50), 2.f, 2.f / 60.f);
    ASSERT_TRUE(rig.session().runScript(100));
    // Two separate begins, two shared moves and two more entries, which are counted but not looked
    // into.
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
    // Without this a picture from an earlier run would let the check at the end pass.
    fs::remove_all(dir);
    rig.session().setScreenshotDir(dir);
    fs::create_directories(dir);
    std::vector<ScriptCommand> cmds;
    ScriptError error;
    ASSERT_TRUE(parseScript("wait 0.1\nshot one.png\n", "s", cmds, error));
    rig.session().script().queue(cmds);
    // The shot is the last command and no further step follows, so the file has to be on disk by
    // the time this returns.
    ASSERT_TRUE(rig.session().runScript(100));
    EXPECT_TRUE(fs::exists(dir + "/one.png"));
}

// A tree shaped like the game's: the scene's content sits in an unnamed
// layer, names repeat at different depths, one branch is hidden.
struct NamedTree
{
    // Plain pointers into the tree: they are good for as long as the scene holds the nodes, so a
    // NamedTree must not be used after its rig is gone.
    Node *layer, *menu, *album, *icon, *works, *board, *tip, *deepTip, *panelA, *panelB, *panelBtn;

    // The position is relative to the parent and marks the node's lower left corner: the icon at
    // (-30, -10) in the album at (100, 50) covers 70..130 by 40..80 in the design.
    static Node* add(Node* parent, const std::string& name, Size size = Size(), Vec2 at = Vec2())
    {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize(size);
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }

    // The order of adding is part of the test. The deep "tip" goes in before the board's own, and
    // the "panel" without a button before the one with it, so a search that settles for the first
    // match in depth-first order gives wrong answers.
    explicit NamedTree(Node* scene)
    {
        layer = add(scene, "");
        menu = add(layer, "menu");
        album = add(menu, "album", Size(), Vec2(100, 50)); // a container of no size
        icon = add(album, "icon", Size(60, 40), Vec2(-30, -10));
        add(album, "title", Size(80, 20), Vec2(-40, -40));
        works = add(menu, "works", Size(60, 40));
        works->setVisible(false);
        board = add(layer, "board", Size(720, 1280));
        // Tools sits below "bar", not directly below the board, so "board/tools/tip" is found only
        // if a path may skip levels.
        Node* tools = add(add(board, "bar"), "tools");
        deepTip = add(tools, "tip", Size(10, 10));
        tip = add(board, "tip", Size(10, 10));
        panelA = add(layer, "panel");
        panelB = add(layer, "panel");
        panelBtn = add(panelB, "btn", Size(10, 10));
    }
};

TEST(ScriptTargets, PathsFindTheShallowestVisibleMatchAndBacktrack)
{
    test::SceneRig rig;
    NamedTree t(rig.scene());
    struct Case
    {
        const char* path;
        Node* want;
    } cases[] = {
        {"menu", t.menu},               // the first name at any depth
        {"menu/album/icon", t.icon},    // a child path
        {"album/icon", t.icon},         // starting part-way down
        {"board/tip", t.tip},           // a direct child beats a deeper namesake
        {"board/tools/tip", t.deepTip}, // a later name at any depth below the one before
        {"tools/tip", t.deepTip},
        {"panel/btn", t.panelBtn}, // the first "panel" has no "btn": the second is taken
        {"menu/works", nullptr},   // hidden
        {"menu/nothing", nullptr},
        {"icon/album", nullptr}, // names run downwards only
    };
    // Null is an expected answer too: a hidden match counts as no match, and the path is printed
    // when a row fails.
    for (const Case& c : cases) EXPECT_EQ(findNodeByNames(rig.scene(), c.path), c.want) << c.path;
    // With the last argument true hidden nodes are found as well; the same path gave null above.
    EXPECT_EQ(findNodeByNames(rig.scene(), "menu/works", true), t.works);
}

TEST(ScriptTargets, NamedCommandsHitTheBoxCentreThroughTheDesignScale)
{
    // A 360 × 640 window over a 720 × 1280 design: half a window point per design point.
    test::SceneRig rig(360, 640);
    // Comes after the rig, whose design area equals its window, and before anything is measured.
    Director::instance().setDesignResolutionSize(720, 1280, ResolutionPolicy::NoBorder);
    NamedTree t(rig.scene());
    t.board->setVisible(false);
    Recorder rec(rig.scene());
    uint64_t f0 = Director::instance().getTotalFrames();
    auto at = [&](int k) { return std::to_string(f0 + uint64_t(k)); };
    ScriptPlayer& p = rig.session().script();
    // The icon's box is design (70..130, 40..80): centre (100, 60), window (50, 610).
    p.tap("menu/album/icon");
    // The album has no size: its icon and title make its box, design (60..140, 10..80).
    p.press("menu/album", 1.f / 60.f);
    // The offset is in window points with y down, and is not halved by the design scale: from (50,
    // 610) the finger goes to (70, 600), by (10, -5) in each of two frames.
    p.drag("menu/album/icon", Vec2(20, -10), 2.f / 60.f);
    ASSERT_TRUE(rig.session().runScript(100)) << p.error().text();
    // The album's box has its centre at design (100, 45). Halved, and with y turned to run down,
    // that is window (50, 640 - 22.5) = (50, 617.5), logged as 617.
    std::vector<std::string> want{at(1) + " began 0@50,610", at(1) + " ended 0@50,610",
                                  at(2) + " began 0@50,617", at(3) + " ended 0@50,617",
                                  at(4) + " began 0@50,610", at(5) + " moved 0@60,605",
                                  at(6) + " moved 0@70,600", at(6) + " ended 0@70,600"};
    EXPECT_EQ(rec.log, want);
    // Design 70..130 becomes x 35 and width 30. The upper edge at 80 becomes 640 - 40 = 600, with
    // height 20.
    EXPECT_EQ(windowBoxOf(*t.icon), Rect(35, 600, 30, 20));
}

TEST(ScriptTargets, AMissingHiddenOrOffScreenNameStopsTheScriptAtItsLine)
{
    struct Case
    {
        const char* line;
        const char* message;
    } cases[] = {
        {"tap @menu/albun", "s.txt:2: @menu/albun: no such node in the scene"},
        {"press @menu/works 0.1", "s.txt:2: @menu/works: is hidden"},
        {"drag @far 10 0 0.1", "s.txt:2: @far: is off screen (its centre is at 1005 -20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::SceneRig rig;
        NamedTree t(rig.scene());
        // The box centre is (1005, 120) in a design of 200 × 100, and y runs down in the window,
        // so it lies at 100 - 120 = -20. These are the numbers in the expected message.
        NamedTree::add(rig.scene(), "far", Size(10, 10), Vec2(1000, 115));
        Recorder rec(rig.scene());
        std::vector<ScriptCommand> cmds;
        ScriptError error;
        ASSERT_TRUE(parseScript(std::string("wait 0.05\n") + c.line + "\ntap 5 5\n", "s.txt", cmds, error));
        ScriptPlayer& p = rig.session().script();
        p.queue(cmds);
        EXPECT_FALSE(rig.session().runScript(100));
        EXPECT_TRUE(p.failed());
        // A failed script counts as finished too, so finished() alone does not tell success from
        // failure.
        EXPECT_TRUE(p.finished());
        EXPECT_EQ(p.error().text(), c.message);
        EXPECT_TRUE(rec.log.empty()); // nothing after the bad line was played
    }
}

// A node shown 0.2 s in: a wait for it ends in the frame after it shows, and
// the next command runs at once; a wait shorter than that stops the script.
TEST(ScriptTargets, AWaitForANameEndsWhenItShowsOrStopsTheScript)
{
    struct Case
    {
        const char* line;
        // Whether the tap after the wait is played, which is also what runScript must answer.
        bool tapped;
        const char* message;
    } cases[] = {
        {"wait @menu/works 30", true, ""},
        {"wait @menu/works 0.1", false, "s.txt:1: @menu/works: is hidden after waiting 0.1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new rig and tree for each row, so "works" is hidden again when the second one starts.
        test::SceneRig rig;
        NamedTree t(rig.scene());
        // Show runs after 0.2 s, which is 12 frames of 1/60 s. The wait of 30 s outlasts that; the
        // wait of 0.1 s gives up after about 6 frames.
        t.works->runAction(Sequence::create({DelayTime::create(0.2f), Show::create()}));
        Recorder rec(rig.scene());
        const uint64_t f0 = Director::instance().getTotalFrames();
        std::vector<ScriptCommand> cmds;
        ScriptError error;
        ASSERT_TRUE(parseScript(std::string(c.line) + "\ntap 5 5\n", "s.txt", cmds, error));
        ScriptPlayer& p = rig.session().script();
        p.queue(cmds);
        EXPECT_EQ(rig.session().runScript(1000), c.tapped);
        EXPECT_EQ(p.error().text(), c.message);
        if (!c.tapped) {
            EXPECT_TRUE(rec.log.empty());
            // Without a tap there is no entry to read a frame number from.
            continue;
        }
        ASSERT_EQ(rec.log.size(), 2u);
        // An entry starts with its frame number, and stoull stops at the space after it. With the
        // node due in frame 12, the tap may fall in frames 12 to 14: earlier would mean the wait
        // ended too soon, later that it ran on after the node had shown.
        const uint64_t shownBy = f0 + 12, tappedIn = std::stoull(rec.log[0]);
        EXPECT_GE(tappedIn, shownBy);
        EXPECT_LE(tappedIn, shownBy + 2) << "the wait ends as soon as the node shows";
    }
}

} // namespace
