// Sections: SDL events on the desktop backend · the headless application · the
// headless clock.
// The backends as the host meets them: the desktop backend's translation of
// SDL's mouse, wheel, touch, key, window and drop events (fed through SDL's
// own event queue), and runApplication headless with a script file.
#include "SceneTestSupport.h"

#include "engine/backend/Application.h"
#include "engine/backend/DesktopBackend.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

using namespace te;

namespace {

// Starts SDL's event subsystem for each test and stops it afterwards. Tests push made-up SDL
// events, then poll the backend once and look at the inputs that come out.
struct DesktopEvents : ::testing::Test
{
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so passing the address of the local parameter is fine.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
    {
        // Zeroing the event first gives the fields not set here, such as the mouse's id and the
        // timestamp, a defined value.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
    // Uses a new queue for each call, so the result holds only what this one poll produced, in
    // order. The flags go into the caller's object, which lets a test check them after the inputs.
    std::vector<RawInput> poll(DesktopBackend& b, BackendEvents& ev)
    {
        InputQueue q;
        b.poll(q, ev);
        std::vector<RawInput> out;
        q.take(out);
        return out;
    }
};

TEST_F(DesktopEvents, MouseIsATouch)
{
    DesktopBackend b(400, 300, "t");
    BackendEvents ev;
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    push(motion(15, 25));
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25));
    push(motion(99, 99)); // no button: no touch, the pointer hovers
    auto in = poll(b, ev);
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[0].kind, RawInput::Kind::Down);
    EXPECT_EQ(in[0].window, Vec2(10, 20));
    EXPECT_EQ(in[1].kind, RawInput::Kind::Move);
    EXPECT_EQ(in[2].kind, RawInput::Kind::Up);
    // The release has to carry the finger of the press, or the game could not pair the two.
    EXPECT_EQ(in[0].finger, in[2].finger);
    EXPECT_EQ(in[3].kind, RawInput::Kind::Hover);
    EXPECT_EQ(in[3].window, Vec2(99, 99));
}

// A right-button drag is turned into two fingers on a level line, 50 points either side of the
// press at first: a press at x 200 puts them at 150 and 250. The drag changes the gap between them
// and nothing else.
TEST_F(DesktopEvents, RightButtonDragZoomsInUpOrRightAndOutDownOrLeft)
{
    // The press at (200, 150); the gap between the two fingers after the drag
    // against the 100 points they start with says which way the board zooms.
    struct Case
    {
        const char* name;
        // Window y grows downwards, so an upward drag has a negative dy. In the two diagonal cases
        // one axis asks for in and the other for out by the same amount, so they cancel and the
        // gap stays at 100. The 3000-point drags go far beyond the 400 × 300 window to try the
        // limits of the gap.
        int dx, dy;
        int zoom; // +1 in, -1 out, 0 neither
    } cases[] = {
        {"right", 40, 0, +1},       {"up", 0, -40, +1},        {"left", -40, 0, -1},
        {"down", 0, 40, -1},        {"up-left", -40, -40, 0},  {"down-right", 40, 40, 0},
        {"far right", 3000, 0, +1}, {"far down", 0, 3000, -1},
    };
    DesktopBackend b(400, 300, "t");
    BackendEvents ev;
    // Gaps are kept by name because the last check compares opposite drags. If one direction
    // multiplies the gap by f, the other must divide it by f, so the products stay at 100 × 100;
    // gaps of 125 and 80, for example, would pass.
    std::map<std::string, float> gaps;
    for (const Case& c : cases) {
        push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 150));
        push(motion(200 + c.dx, 150 + c.dy));
        push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 200 + c.dx, 150 + c.dy));
        auto in = poll(b, ev);
        // Two presses, two moves and two releases, each pair with the left finger first. The
        // indices below rely on this order.
        ASSERT_EQ(in.size(), 6u) << c.name;
        EXPECT_EQ(in[0].window, Vec2(150, 150)) << c.name;
        EXPECT_EQ(in[1].window, Vec2(250, 150)) << c.name;
        EXPECT_NE(in[0].finger, in[1].finger);
        // Index 2 starts the pair of moves and 4 the pair of releases; both must keep the fingers
        // centred on the press, so their x values add up to 2 × 200.
        for (int k : {2, 4}) {
            // Level and either side of the press point: the zoom stays about it.
            EXPECT_EQ(in[k].window.y, 150.f) << c.name;
            EXPECT_EQ(in[k + 1].window.y, 150.f) << c.name;
            EXPECT_FLOAT_EQ(in[k].window.x + in[k + 1].window.x, 400.f) << c.name;
        }
        EXPECT_EQ(in[4].kind, RawInput::Kind::Up);
        EXPECT_EQ(in[5].kind, RawInput::Kind::Up);
        float gap = in[3].window.x - in[2].window.x;
        gaps[c.name] = gap;
        EXPECT_GT(gap, 0.f) << c.name << ": the fingers never meet or cross";
        if (c.zoom > 0) {
            EXPECT_GT(gap, 100.f) << c.name;
        } else if (c.zoom < 0) {
            EXPECT_LT(gap, 100.f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(gap, 100.f) << c.name;
        }
    }
    // The same distance either way zooms by the same factor, in and out.
    EXPECT_NEAR(gaps["right"] * gaps["left"], 100.f * 100.f, 0.5f);
    EXPECT_NEAR(gaps["up"] * gaps["down"], 100.f * 100.f, 0.5f);
}

TEST_F(DesktopEvents, WheelPlaysAShortPinchOverTheNextFrames)
{
    DesktopBackend b(400, 300, "t");
    BackendEvents ev;
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    push(w);
    // The poll that sees the wheel event only puts the two fingers down; the spreading is left to
    // later polls.
    auto first = poll(b, ev);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, RawInput::Kind::Down);
    EXPECT_EQ(first[1].kind, RawInput::Kind::Down);
    float startGap = first[1].window.x - first[0].window.x;
    std::vector<RawInput> last;
    // Nothing more is pushed here: the backend carries the pinch on by itself, a little with each
    // poll. Empty polls after its end are skipped, so the last batch with any input is the one
    // that is kept.
    for (int i = 0; i < 10; ++i) {
        auto in = poll(b, ev);
        if (!in.empty()) last = in;
    }
    ASSERT_FALSE(last.empty());
    // The batch closes with both fingers lifting, left then right, so its last two entries give
    // the final gap.
    EXPECT_EQ(last.back().kind, RawInput::Kind::Up);
    // Wheel up spreads the fingers: a zoom in.
    EXPECT_GT(last.back().window.x - last[last.size() - 2].window.x, startGap);
}

TEST_F(DesktopEvents, BackKeysQuitMinimiseAndDroppedFiles)
{
    DesktopBackend b(400, 300, "t");
    std::vector<std::string> dropped;
    // Dropped paths reach the game through this handler and not as inputs, which is why the drop
    // adds nothing to the count below.
    b.setDropHandler([&](const std::string& p) { dropped.push_back(p); });
    BackendEvents ev;
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYDOWN, SDLK_CAPSLOCK)); // not a key the game hears
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    const char path[] = "/tmp/photo.jpg";
    // SDL hands ownership of the file name to whoever receives the event, to be freed with
    // SDL_free, so it must come from SDL's allocator and not be a literal. The size of the array
    // includes the terminating zero.
    drop.drop.file = static_cast<char*>(SDL_malloc(sizeof path));
    std::memcpy(drop.drop.file, path, sizeof path);
    push(drop);
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(win);
    auto in = poll(b, ev);
    // Escape down, Escape up and Backspace down. Caps Lock, the drop and the window event yield no
    // input. With text input off, Backspace means Back just as Escape does.
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0].kind, RawInput::Kind::KeyDown);
    EXPECT_EQ(in[0].key, KeyCode::Back);
    EXPECT_EQ(in[1].kind, RawInput::Kind::KeyUp);
    EXPECT_EQ(in[2].key, KeyCode::Back);
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/photo.jpg"});
    EXPECT_TRUE(ev.minimised);
    EXPECT_FALSE(ev.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // A fresh set of flags, so that quit can only have been set by this second poll.
    BackendEvents ev2;
    poll(b, ev2);
    EXPECT_TRUE(ev2.quit);
}

// SDL's keys → the game's, with modifiers; the full-screen keys stay with the window.
TEST_F(DesktopEvents, KeysArriveWithTheirModifiers)
{
    // One key press and what the game should hear. The table pairs keypad keys with their main-row
    // meaning, and shows that Shift can change the key itself: Slash becomes Question, and Equals
    // becomes Plus, while the Shift modifier is still reported.
    struct Case
    {
        SDL_Keycode sym;
        Uint16 mod;
        KeyCode code; // None: the game hears nothing
        uint8_t mods;
    };
    const Case cases[] = {
        {SDLK_1, 0, digitKey(1), KeyModNone},
        {SDLK_0, KMOD_LSHIFT, digitKey(0), KeyModShift},
        {SDLK_KP_7, 0, digitKey(7), KeyModNone},
        {SDLK_KP_0, 0, KeyCode::Digit0, KeyModNone},
        {SDLK_s, KMOD_LCTRL, letterKey('S'), KeyModCtrl},
        {SDLK_b, 0, letterKey('B'), KeyModNone},
        {SDLK_LEFTBRACKET, 0, KeyCode::BracketLeft, KeyModNone},
        {SDLK_RIGHTBRACKET, 0, KeyCode::BracketRight, KeyModNone},
        {SDLK_EQUALS, KMOD_RSHIFT, KeyCode::Plus, KeyModShift},
        {SDLK_KP_PLUS, 0, KeyCode::Plus, KeyModNone},
        {SDLK_KP_MINUS, 0, KeyCode::Minus, KeyModNone},
        {SDLK_SLASH, KMOD_LSHIFT, KeyCode::Question, KeyModShift},
        {SDLK_SLASH, 0, KeyCode::Slash, KeyModNone},
        {SDLK_F1, 0, KeyCode::F1, KeyModNone},
        {SDLK_HOME, 0, KeyCode::Home, KeyModNone},
        {SDLK_PAGEDOWN, 0, KeyCode::PageDown, KeyModNone},
        {SDLK_KP_ENTER, 0, KeyCode::Enter, KeyModNone},
        {SDLK_SPACE, 0, KeyCode::Space, KeyModNone},
        {SDLK_F11, 0, KeyCode::None, 0},
        {SDLK_RETURN, KMOD_LALT, KeyCode::None, 0},
    };
    DesktopBackend b(400, 300, "t");
    for (const Case& c : cases) {
        SDL_Event e = key(SDL_KEYDOWN, c.sym);
        // The helper sets only the key symbol, so the modifiers are added before the event is
        // queued.
        e.key.keysym.mod = c.mod;
        push(e);
        BackendEvents ev;
        // Polls after every single press, so each row of the table is judged on its own and a
        // stray input cannot be blamed on its neighbour.
        auto in = poll(b, ev);
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        // F11 and Alt+Return end up here: they must leave no input at all, so there is nothing
        // further to compare.
        if (c.code == KeyCode::None) {
            EXPECT_TRUE(in.empty());
            continue;
        }
        ASSERT_EQ(in.size(), 1u);
        EXPECT_EQ(in[0].kind, RawInput::Kind::KeyDown);
        EXPECT_EQ(in[0].key, c.code);
        EXPECT_EQ(in[0].mods, c.mods);
    }
}

// While a field takes text, typed characters come as text alone and Backspace
// edits; with text input off the same events are keys, or nothing.
TEST_F(DesktopEvents, TextInputTurnsTypingIntoText)
{
    // Typed text and text still being composed live in different members of SDL's event union, so
    // the type decides which one is filled. snprintf cuts at the size of that fixed array and
    // always terminates it.
    const auto typed = [](Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        else
            std::snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8);
        return e;
    };
    // Queues the same nine events for both halves of the test, so that any difference in the
    // result comes from the text input switch alone. The A key comes with its text event, as in
    // real typing; Slash comes without one.
    const auto pushAll = [&] {
        push(key(SDL_KEYDOWN, SDLK_a));
        push(typed(SDL_TEXTINPUT, "a"));
        push(typed(SDL_TEXTEDITING, "mao"));
        push(typed(SDL_TEXTINPUT, "猫"));
        push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
        push(key(SDL_KEYDOWN, SDLK_SLASH));
        SDL_Event find = key(SDL_KEYDOWN, SDLK_f);
        find.key.keysym.mod = KMOD_LCTRL;
        push(find);
        push(key(SDL_KEYDOWN, SDLK_RETURN));
        push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    };
    DesktopBackend b(400, 300, "t");
    BackendEvents ev;
    b.setTextInput(true, Rect(10, 10, 200, 40));
    EXPECT_TRUE(b.textInputOn());
    pushAll();
    auto in = poll(b, ev);
    // Seven of the nine remain: the key presses for A and Slash are swallowed, since printable
    // characters are expected as text. Ctrl+F, Enter and Escape still pass as keys, and Backspace
    // arrives as Backspace so that the field can delete.
    ASSERT_EQ(in.size(), 7u);
    EXPECT_EQ(in[0].kind, RawInput::Kind::Text);
    EXPECT_EQ(in[0].text, "a");
    EXPECT_EQ(in[1].kind, RawInput::Kind::Composing);
    EXPECT_EQ(in[1].text, "mao");
    EXPECT_EQ(in[2].kind, RawInput::Kind::Text);
    EXPECT_EQ(in[2].text, "猫");
    EXPECT_EQ(in[3].key, KeyCode::Backspace);
    EXPECT_EQ(in[4].key, letterKey('F'));
    EXPECT_EQ(in[4].mods, KeyModCtrl);
    EXPECT_EQ(in[5].key, KeyCode::Enter);
    EXPECT_EQ(in[6].key, KeyCode::Back);

    // Now the two text events and the composing event are dropped instead, leaving the six key
    // presses. A and Slash are keys again, and Backspace goes back to meaning Back.
    b.setTextInput(false, Rect());
    pushAll();
    in = poll(b, ev);
    std::vector<KeyCode> keys;
    for (const RawInput& r : in) {
        EXPECT_EQ(r.kind, RawInput::Kind::KeyDown);
        keys.push_back(r.key);
    }
    EXPECT_EQ(keys, (std::vector<KeyCode>{letterKey('A'), KeyCode::Back, KeyCode::Slash, letterKey('F'),
                                          KeyCode::Enter, KeyCode::Back}));
}

TEST(HeadlessApplication, RunsTheScriptWritesShotsAndReportsBadScripts)
{
    namespace fs = std::filesystem;
    std::string dir = test::artefactDir() + "/app";
    // Clears what an earlier run left behind, so that an old screenshot cannot satisfy the checks
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/ok.txt") << "# paint it\nwait 0.2\nshot frame.png\nkey back\n";
    // The first line is a valid command and the second is not, so the script as a whole has to be
    // refused.
    std::ofstream(dir + "/bad.txt") << "wait 1\nfly 2\n";

    int backKeys = 0;
    bool ended = false;
    ApplicationDef def;
    def.headless = true;
    def.windowWidth = 90;
    def.windowHeight = 160;
    def.scriptPath = dir + "/ok.txt";
    def.screenshotDir = dir + "/shots";
    def.onStart = [&] {
        Director& d = Director::instance();
        // The design size has the window's own proportions at twice its size, 180 × 320 against 90
        // × 160, so the layer should fill the window to its corners. The probe at (1, 1) checks
        // that.
        d.setDesignResolutionSize(180, 320, ResolutionPolicy::NoBorder);
        Scene* s = Scene::create();
        s->addChild(ColorLayer::create(Color4B(0, 128, 255, 255)));
        auto* l = KeyListener::create();
        // The comparison adds 1 for Back and 0 for other keys, so the final count of 1 means the
        // script's key arrived exactly once.
        l->onKeyPressed = [&](KeyCode c, Event*) { backKeys += c == KeyCode::Back; };
        te::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, s);
        d.runWithScene(s);
        return true;
    };
    def.onEnd = [&] { ended = true; };
    // No time limit is set in this definition, so it is the end of the script that brings the run
    // to a close, with 0 for success.
    EXPECT_EQ(runApplication(def), 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(backKeys, 1);
    std::ifstream f(dir + "/shots/frame.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Image shot;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), shot));
    EXPECT_EQ(shot.width, 90);
    EXPECT_TRUE(
        test::matchesProbes(shot, {{45, 80, {0, 128, 255, 255}}, {1, 1, {0, 128, 255, 255}}}, 1, "app_shot"));

    // The definition is reused, so the runs below are headless and of the same size too. Here the
    // application starts without trouble, and the exit code of 1 has to come from the script.
    def.scriptPath = dir + "/bad.txt";
    def.onStart = [] { return true; };
    EXPECT_EQ(runApplication(def), 1);
    def.scriptPath.clear();
    // With no script left to end the run, the time limit does. The next two runs differ only in
    // what the start function returns: false gives exit code 1, true lets the run reach its limit
    // and return 0.
    def.maxSeconds = 0.5;
    def.onStart = [] { return false; };
    EXPECT_EQ(runApplication(def), 1);
    def.onStart = [] { return true; };
    EXPECT_EQ(runApplication(def), 0);
    EXPECT_GE(Director::instance().getTotalFrames(), 0u);
}

// Each message is prefixed with the definition's name and a colon, and an empty name drops both.
// The zero-width case would start if it were asked to, so its failure can only come from the size
// check.
TEST(HeadlessApplication, StartUpMessagesCarryTheApplicationsOwnName)
{
    struct Case
    {
        const char* name;
        int width;
        bool starts;
        const char* expected;
    } cases[] = {
        {"paint", 0, true, "paint: bad window size 0x160 or frame interval\n"},
        {"paint", 90, false, "paint: the application did not start\n"},
        {"", 90, false, "the application did not start\n"},
    };
    for (const Case& c : cases) {
        ApplicationDef def;
        def.name = c.name;
        def.headless = true;
        def.windowWidth = c.width;
        def.windowHeight = 160;
        def.onStart = [&] { return c.starts; };
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApplication(def), 1);
        // Compares the whole of the error stream, so any additional line printed during the failed
        // start breaks this test as well.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
}

} // namespace

namespace {

TEST(HeadlessClock, WaitsForRealTimeWhileRealTimeWorkIsPending)
{
    // Lower bounds only: the virtual clock may never get ahead of the wall
    // clock while work is pending, and runs free otherwise.
    test::SceneRig rig;
    bool pending = true;
    // While the query answers true, each step has to wait for the wall clock. Fifteen steps of
    // 1/60 s make 0.25 s, and the bound of 0.23 leaves a little room for timing.
    setRealTimeWorkQuery([&] { return pending; });
    auto t0 = std::chrono::steady_clock::now();
    rig.step(15); // 0.25 s of virtual time
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The query is global and refers to a local variable, so it must be removed before this test
    // returns.
    setRealTimeWorkQuery(nullptr);
    EXPECT_GE(real, 0.23);
    // Waiting must not leak into the game's time: the step still reports 1/60 s however long it
    // really took.
    EXPECT_NEAR(Director::instance().getDeltaTime(), 1.f / 60.f, 1e-6);
}

} // namespace

TEST(HeadlessApplication, TheRandomEngineIsSeededByTheRunsKindOrTheGivenSeed)
{
    // What the random engine answers first inside a run of this definition.
    auto firstDraws = [](ApplicationDef def) {
        // Takes the definition by value, so the settings made here do not reach the caller's copy.
        // The numbers are drawn in the start function, before anything else in the run's scene
        // could use up some of them.
        std::vector<int> draws;
        def.headless = true;
        def.windowWidth = 90;
        def.windowHeight = 160;
        def.maxSeconds = 0.05;
        def.onStart = [&] {
            for (int i = 0; i < 4; ++i) draws.push_back(randomInt(0, 1 << 30));
            return true;
        };
        Random::instance().seed(12345); // whatever came before must not leak in
        EXPECT_EQ(runApplication(def), 0);
        return draws;
    };
    ApplicationDef headless;
    headless.headless = true;
    EXPECT_EQ(firstDraws(headless), firstDraws(headless)) << "headless runs must repeat";
    ApplicationDef seeded;
    seeded.randomSeed = 7;
    EXPECT_EQ(firstDraws(seeded), firstDraws(seeded));
    // Without this, an ignored seed would go unnoticed: two runs with seed 7 would also match if
    // both simply fell back to the headless default.
    EXPECT_NE(firstDraws(seeded), firstDraws(headless));
    seeded.randomSeed = 0;
    EXPECT_NE(firstDraws(seeded), firstDraws(headless)) << "0 is a seed, not 'unset'";

    // From here on the seed choice is asked for directly, without a run, so the window case needs
    // no window.
    EXPECT_EQ(startSeed(headless), Random::kDefaultSeed);
    ApplicationDef window;
    window.headless = false;
    const uint32_t first = startSeed(window);
    // Gives the clock time to move on, as two calls in quick succession might otherwise read the
    // same instant.
    std::this_thread::sleep_for(std::chrono::microseconds(10));
    EXPECT_NE(startSeed(window), first) << "a window seeds from the clock";
    window.randomSeed = 99;
    // A given seed takes precedence over the clock, so a window run can be repeated as well.
    EXPECT_EQ(startSeed(window), 99u);
}
