// Sections: the harness run · painting, pinches and the bucket · finishing · wrong
// fills and half pictures · a missing picture · the game and the harness alike ·
// the reward on two phone sizes · sounds.
// End to end: the board harness opens a fixture picture, plays a headless
// script, and the test reads the files and the call log it left behind.
#include "support/BoardFixture.h"

#include "board/logic/BoardGeometry.h"
#include "content/GameDB.h"
#include "picture/PictureData.h"

#include "engine/render/Image.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace testsupport;

namespace {

constexpr uint32_t kRed = 0xd03030, kGreen = 0x30a040, kBlue = 0x3050d0;

struct HarnessRun
{
    int status = -1;
    std::string calls;
    rapidjson::Document state;
};

// extra: more options; the fixture's art and --no-pack unless it asks for the pack.
HarnessRun RunHarness(BoardFixture& fx, int id, const std::string& script, const std::string& extra = "")
{
    const std::string scriptPath = fx.root + "/script.txt";
    std::ofstream(scriptPath) << script;
    std::ostringstream cmd;
    cmd << TINTABEL_OUT_DIR << "/tintabel-board-harness --writable " << fx.writable << " --picture " << id
        << " --script " << scriptPath << " --screenshots " << fx.root << "/shots --assets " << fx.assets;
    if (extra.find("--pack") == std::string::npos)
        cmd << " --assets " << TINTABEL_TEST_DATA << "/board --no-pack " << extra;
    else
        cmd << " " << extra.substr(0, extra.find("--pack")) << extra.substr(extra.find("--pack") + 6);
    cmd << " > " << fx.root << "/harness.log 2>&1";
    HarnessRun run;
    run.status = std::system(cmd.str().c_str());
    run.calls = fx.ReadFile("host_calls.jsonl");
    run.state.Parse(fx.ReadFile("board_state.json").c_str());
    return run;
}

// Window point of the centre of cell (x, y) while the board rests at its fit,
// on a window designW design points wide and designH high, pixels per point apart.
std::string CellAtFit(const FixturePicture& p, int x, int y, float designH = 1280, float pixels = 1,
                      float designW = 720)
{
    const BoardFrame f = MakeBoardFrame(designW, designH, p.cols, p.rows);
    const float s = f.minScale;
    const float wx = f.center.x + ((float(x) + 0.5f) * 50 - f.boardW / 2) * s;
    const float wy = f.center.y + ((float(y) + 0.5f) * 50 - f.boardH / 2) * s;
    std::ostringstream out;
    out << wx * pixels << " " << (designH - wy) * pixels;
    return out.str();
}

// The tool bar's paint button, found by name where the fixture layout puts it.
const char* kPaintTool = "@board/tools/paint";

te::Image WorksImage(BoardFixture& fx, int id)
{
    te::Image image;
    const std::string bytes = fx.ReadFile("myworks/myimage/" + std::to_string(id) + ".png");
    te::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
    return image;
}

bool SameRgb(const uint8_t* px, picfile::Rgb c)
{
    return px[0] == c.r && px[1] == c.g && px[2] == c.b;
}

TEST(BoardEndToEnd, DragPaintingAcrossARowSavesEveryFillAndCountsTheRightOnes)
{
    BoardFixture fx;
    FixturePicture p;
    p.id = 101;
    p.cols = 6;
    p.rows = 4;
    p.cells.assign(24, 1);
    for (int x : {2, 3}) p.cells[size_t(2 * 6 + x)] = 2; // row y = 1 is file row 2
    p.palette = {kRed, kGreen};
    fx.Add(p);
    std::string script = "down 0 " + CellAtFit(p, 0, 1) + "\nwait 0.2\n";
    for (int x = 1; x < 6; ++x) script += "move 0 " + CellAtFit(p, x, 1) + "\n";
    script += "up 0 " + CellAtFit(p, 5, 1) + "\nwait 0.3\nkey back\nwait 0.2\n";
    HarnessRun run = RunHarness(fx, 101, script);
    ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
    const std::string works = fx.ReadFile("myworks/mydata/101.zb");
    ASSERT_EQ(works.size(), 24u);
    EXPECT_EQ(works.substr(12, 6), std::string("\1\1\1\1\1\1", 6)); // colour 1 everywhere, 2 and 3 wrong
    EXPECT_EQ(works.substr(0, 12), std::string(12, '\0'));
    GameDB db(fx.writable);
    EXPECT_EQ(db.GetImageFillGrids(101), 4);
    EXPECT_NE(run.calls.find("\"method\":\"ShakePhone\""), std::string::npos);
    EXPECT_NE(run.calls.find("\"method\":\"CloseDrawPanel\",\"args\":[101,1,0]"), std::string::npos);
}

TEST(BoardEndToEnd, PinchesRestAtTheScaleLimits)
{
    struct Case
    {
        const char* factor;
        double rest; // 0: the fit
    } cases[] = {{"10", 2.08}, {"0.1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        BoardFixture fx;
        fx.Add(OneColourPicture(102, 20, 20));
        HarnessRun run = RunHarness(fx, 102, std::string("pinch 360 615 ") + c.factor + " 0.5\nwait 0.5\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_TRUE(run.state.IsObject() && run.state.HasMember("scale"));
        const double want = c.rest > 0 ? c.rest : run.state["minScale"].GetDouble();
        EXPECT_NEAR(run.state["scale"].GetDouble(), want, 1e-4);
        EXPECT_FALSE(fx.Exists("myworks/mydata/102.zb")); // a pinch paints nothing
    }
}

TEST(BoardEndToEnd, BucketFillsOnlyTheAreaTouched)
{
    BoardFixture fx;
    FixturePicture p;
    p.id = 103;
    p.cols = 4;
    p.rows = 2;
    p.cells = {1, 0, 2, 2, 0, 1, 1, 2}; // the 1 at the top left touches the others only at a corner
    p.palette = {kRed, kGreen};
    fx.Add(p);
    HarnessRun run = RunHarness(fx, 103,
                                std::string("tap ") + kPaintTool + "\nwait 0.1\ntap " + CellAtFit(p, 1, 0) +
                                    "\nwait 0.5\nkey back\nwait 0.2\n");
    ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
    EXPECT_EQ(fx.ReadFile("myworks/mydata/103.zb"), std::string("\0\0\0\0\0\1\1\0", 8));
}

TEST(BoardEndToEnd, FinishingRecordsTheFirstCompletion)
{
    BoardFixture fx;
    FixturePicture p = OneColourPicture(104, 3, 2);
    p.palette = {kBlue};
    fx.Add(p);
    HarnessRun run = RunHarness(fx, 104,
                                std::string("tap ") + kPaintTool + "\nwait 0.1\ntap " + CellAtFit(p, 1, 1) +
                                    "\nwait 0.5\nkey back\nwait 0.2\n");
    ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
    GameDB db(fx.writable);
    ASSERT_FALSE(db.GetWorksList().empty());
    EXPECT_EQ(db.GetWorksList().front().completeTimes, 1);
    EXPECT_EQ(db.completedCount, 1);
    EXPECT_NE(run.calls.find("\"method\":\"tjCompleteImage\",\"args\":[104]"), std::string::npos);
    EXPECT_NE(run.calls.find("\"args\":[104,1,1]"), std::string::npos);
    const te::Image image = WorksImage(fx, 104);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(SameRgb(image.pixel(x, y), {0x30, 0x50, 0xd0}));
}

TEST(BoardEndToEnd, AWrongFillIsStoredGreyTranslucentAndNotCounted)
{
    BoardFixture fx;
    FixturePicture p;
    p.id = 105;
    p.cols = 3;
    p.rows = 2;
    p.cells = {1, 2, 3, 1, 2, 3};
    p.palette = {kRed, kGreen, kBlue};
    fx.Add(p);
    const std::string cell = CellAtFit(p, 1, 0); // colour 2, painted with the selected 1
    HarnessRun run =
        RunHarness(fx, 105, "press " + cell + " 0.3\nwait 0.3\nshot wrong.png\nkey back\nwait 0.2\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(fx.ReadFile("myworks/mydata/105.zb"), std::string("\0\0\0\0\1\0", 6));
    GameDB db(fx.writable);
    EXPECT_EQ(db.GetImageFillGrids(105), 0);
    const te::Image image = WorksImage(fx, 105);
    ASSERT_EQ(image.width, 3);
    const uint8_t grey = picfile::GreyOf({0x30, 0xa0, 0x40});
    EXPECT_TRUE(SameRgb(image.pixel(1, 1), {grey, grey, grey}));
    // On screen the wrong tile lets the white board through: lighter than the colour, not white.
    te::Image shot;
    ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/wrong.png", shot));
    std::istringstream at(cell);
    float x = 0, y = 0;
    at >> x >> y;
    const uint8_t* px = shot.pixel(int(x), int(y));
    EXPECT_GT(px[1], 0xa0);
    EXPECT_LT(px[1], 0xff);
    EXPECT_GT(px[0], 0xd0);
}

TEST(BoardEndToEnd, HalfPictureUntouchedWritesNothingTouchedWritesTheWholeState)
{
    FixturePicture p;
    p.id = 106;
    p.cols = 4;
    p.rows = 2;
    p.cells = {1, 1, 1, 1, 2, 2, 2, 2};
    p.palette = {kRed, kGreen};
    p.half = true;
    {
        BoardFixture fx;
        fx.Add(p);
        HarnessRun run = RunHarness(fx, 106, "wait 0.2\nkey back\nwait 0.2\n");
        ASSERT_EQ(run.status, 0);
        EXPECT_FALSE(fx.Exists("myworks/mydata/106.zb"));
        EXPECT_NE(run.calls.find("\"args\":[106,0,0]"), std::string::npos);
        EXPECT_NE(run.calls.find("half_layer:times"), std::string::npos);
    }
    BoardFixture fx;
    fx.Add(p);
    // The cell centre at the fit: the band is 724 high and 672 wide, centred at y 646.
    const float s = std::min(724.0f / 100, 672.0f / 200);
    const float wx = 360 + (2.5f * 50 - 100) * s, wy = 646 + (1.5f * 50 - 50) * s;
    std::ostringstream tap;
    tap << "tap " << wx << " " << 1280 - wy << "\nwait 0.3\nkey back\nwait 0.2\n";
    HarnessRun run = RunHarness(fx, 106, tap.str());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(fx.ReadFile("myworks/mydata/106.zb"), std::string("\1\1\1\0\2\2\0\0", 8));
}

TEST(BoardEndToEnd, AMissingPictureClosesAtOnce)
{
    BoardFixture fx;
    HarnessRun run = RunHarness(fx, 107, "wait 0.5\ntap 360 640\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.calls.find("\"method\":\"CloseDrawPanel\",\"args\":[107,0,0]"), std::string::npos);
    EXPECT_FALSE(run.state["loaded"].GetBool());
}

} // namespace

namespace {

// One script, unchanged, through the game itself and through the harness, on a
// picture of the built resource pack: both leave the same work, and the
// command-line tool reads it back the same way.
TEST(BoardEndToEnd, TheGameAndTheHarnessPlayTheSameScriptAlike)
{
    const std::string out = TINTABEL_OUT_DIR;
    if (!IsFile(out + "/tintabel") || !IsFile(out + "/res/game.data"))
        GTEST_SKIP() << "the game or its resource pack is not built";
    BoardFixture game, harness;
    const std::string script = game.root + "/script.txt";
    // The wait covers the game's start screen and the board's slide; the harness just idles through it.
    std::ofstream(script) << "wait 4.0\npress 360 615 0.3\nwait 0.3\nkey back\nwait 0.5\n";
    // A returning player: no first-run tutorial over the board.
    for (BoardFixture* fx : {&game, &harness}) {
        GameDB db(fx->writable);
        db.tutorialShown = 1;
        ASSERT_TRUE(db.Save());
    }
    const int id = 10001;
    const std::string runGame = out + "/tintabel --headless --writable " + game.writable +
                                " --open-picture " + std::to_string(id) + " --script " + script + " > " +
                                game.root + "/game.log 2>&1";
    const std::string runHarness = out + "/tintabel-board-harness --writable " + harness.writable +
                                   " --picture " + std::to_string(id) + " --script " + script + " > " +
                                   harness.root + "/harness.log 2>&1";
    ASSERT_EQ(std::system(runHarness.c_str()), 0) << ReadFile(harness.root + "/harness.log");
    rapidjson::Document state;
    state.Parse(harness.ReadFile("board_state.json").c_str());
    if (!state.IsObject() || !state.HasMember("loaded") || !state["loaded"].GetBool())
        GTEST_SKIP() << "picture " << id << " is not in this resource pack";
    ASSERT_EQ(std::system(runGame.c_str()), 0) << ReadFile(game.root + "/game.log");
    const std::string worksName = "myworks/mydata/" + std::to_string(id) + ".zb";
    const std::string works = game.ReadFile(worksName);
    ASSERT_FALSE(works.empty()) << "the press painted nothing";
    EXPECT_EQ(works, harness.ReadFile(worksName));
    EXPECT_EQ(GameDB(game.writable).GetImageFillGrids(id), GameDB(harness.writable).GetImageFillGrids(id));

    if (!IsFile(out + "/tintabel-cli")) return;
    const std::string picture = game.root + "/picture.zb", cliImage = game.root + "/cli.png";
    const std::string cat = out + "/tintabel-cli pack cat " + out + "/res/game.data data/" +
                            std::to_string(id) + ".zb > " + picture;
    const std::string image = out + "/tintabel-cli picture works-image " + picture + " " + game.writable +
                              worksName + " " + cliImage + " > /dev/null";
    ASSERT_EQ(std::system(cat.c_str()), 0);
    ASSERT_EQ(std::system(image.c_str()), 0);
    EXPECT_EQ(ReadFile(cliImage), game.ReadFile("myworks/myimage/" + std::to_string(id) + ".png"));
}

} // namespace

namespace {

// 12 × 12 in three bands of one colour each: three bucket taps finish it.
FixturePicture Bands(int id)
{
    FixturePicture p;
    p.id = id;
    p.cols = p.rows = 12;
    p.cells.resize(144);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) p.cells[size_t(r * 12 + c)] = uint8_t(1 + r / 4);
    p.palette = {0xf4c430, 0x4fa3e0, 0xe0507a};
    p.preview = true;
    return p;
}

// Buckets each band (the bucket fills an area with its own colour and stays
// on) and takes shots 0.3 s, 1.8 s and 2.1 s after the last fill, before the
// finished card rises; then, the card's replay done, one of the card, whose
// close is the first back, and the second back leaves.
std::string FinishScript(const FixturePicture& p, float designH, float pixels)
{
    std::string s = std::string("tap ") + kPaintTool + "\nwait 0.1\n";
    for (int band = 0; band < 3; ++band)
        s += "tap " + CellAtFit(p, 6, 4 * band + 2, designH, pixels) + (band < 2 ? "\nwait 0.5\n" : "\n");
    return s + "wait 0.3\nshot during.png\nwait 1.5\nshot after.png\nwait 0.3\nshot later.png\nwait 5\nshot "
               "card.png\nkey back\nwait 0.2\nkey back\nwait 0.2\n";
}

std::vector<std::string> Methods(const std::string& calls)
{
    std::vector<std::string> out;
    for (size_t at = calls.find("\"method\":\""); at != std::string::npos;
         at = calls.find("\"method\":\"", at + 1)) {
        const size_t from = at + 10;
        out.push_back(calls.substr(from, calls.find('"', from) - from));
    }
    return out;
}

std::vector<std::string> FilesUnder(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

int PixelsApart(const te::Image& a, const te::Image& b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return n;
}

} // namespace

TEST(BoardEndToEnd, FinishingPlaysItsRewardAndWritesAndSendsOnlyWhatItDidBefore)
{
    BoardFixture fx;
    const FixturePicture p = Bands(110);
    fx.Add(p);
    HarnessRun run = RunHarness(fx, 110, FinishScript(p, 1280, 1));
    ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
    ASSERT_TRUE(run.state.IsObject() && run.state.HasMember("remainTotal"));
    EXPECT_EQ(run.state["remainTotal"].GetInt(), 0);
    EXPECT_FALSE(run.state["toolsVisible"].GetBool()) << "the tool bar slid out of view";

    // The calls and the files of a finished picture, as the board made them before the reward, and its
    // time-lapse.
    EXPECT_EQ(Methods(run.calls),
              (std::vector<std::string>{"tjStartImage", "tjCompleteImage", "CloseDrawPanel"}));
    EXPECT_NE(run.calls.find("\"method\":\"CloseDrawPanel\",\"args\":[110,1,1]"), std::string::npos);
    EXPECT_EQ(FilesUnder(fx.writable),
              (std::vector<std::string>{"board_state.json", "game.dat", "host_calls.jsonl",
                                        "myworks/mydata/110.lapse", "myworks/mydata/110.zb",
                                        "myworks/myimage/110.png", "setting.data"}));

    // The burst shows 0.3 s after the last fill and is gone, everything at rest, by 2 s.
    te::Image during, after, later;
    ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/during.png", during));
    ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/after.png", after));
    ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/later.png", later));
    EXPECT_GT(PixelsApart(during, after), 2000);
    EXPECT_EQ(PixelsApart(after, later), 0);
}

TEST(BoardEndToEnd, FinishingWithTheGamesArtOnTwoPhoneSizes)
{
    if (!std::filesystem::exists(std::string(TINTABEL_OUT_DIR) + "/res/game.data"))
        GTEST_SKIP() << "the resource pack is not built";
    const struct
    {
        const char* window;
        float designH, pixels;
    } sizes[] = {{"720x1280", 1280, 1}, {"1080x2340", 1560, 1.5f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.window);
        BoardFixture fx;
        const FixturePicture p = Bands(111);
        fx.Add(p);
        HarnessRun run = RunHarness(fx, 111, FinishScript(p, size.designH, size.pixels),
                                    std::string("--window ") + size.window + " --pack");
        ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
        EXPECT_EQ(run.state["remainTotal"].GetInt(), 0);
        EXPECT_FALSE(run.state["toolsVisible"].GetBool());
        te::Image during, after, later;
        ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/during.png", during));
        ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/after.png", after));
        ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/later.png", later));
        EXPECT_GT(PixelsApart(during, after), 2000);
        EXPECT_EQ(PixelsApart(after, later), 0);
        // For people to look at.
        const std::string keep = std::string(TINTABEL_OUT_DIR) + "/board_shots/";
        std::filesystem::create_directories(keep);
        for (const char* shot : {"during", "after", "card"})
            std::filesystem::copy_file(fx.root + "/shots/" + shot + ".png",
                                       keep + "finish_" + shot + "_" + size.window + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

namespace {

// Zoomed in over a picture filled red but for one cell, the tool bar's free
// space and the palette's bottom edge show their own colour, not the cells.
TEST(BoardEndToEnd, TheBarsHideTheCellsBehindThem)
{
    if (!std::filesystem::exists(std::string(TINTABEL_OUT_DIR) + "/res/game.data"))
        GTEST_SKIP() << "the resource pack is not built";
    const struct
    {
        const char* window;
        float designW, designH, pixels;
    } sizes[] = {{"480x800", 768, 1280, 0.625f}, {"1080x2340", 720, 1560, 1.5f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.window);
        BoardFixture fx;
        FixturePicture p = StripesPicture(112);
        p.cols = p.rows = 20;
        p.cells.assign(400, 1);
        p.cells[0] = 2;
        p.fills.assign(400, 1);
        p.fills[0] = 0;
        fx.Add(p);
        const float cx = size.designW / 2 * size.pixels, cy = size.designH / 2 * size.pixels;
        std::ostringstream script;
        script << "wait 0.2\npinch " << cx << " " << cy << " 4 0.5\nwait 0.5\nshot zoomed.png\n";
        HarnessRun run =
            RunHarness(fx, 112, script.str(), std::string("--window ") + size.window + " --pack");
        ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
        te::Image shot;
        ASSERT_TRUE(te::loadPngFile(fx.root + "/shots/zoomed.png", shot));
        // Design y grows upwards from the window's bottom.
        auto at = [&](float x, float y) {
            return shot.pixel(int(x * size.pixels), int((size.designH - y) * size.pixels));
        };
        ASSERT_GT(at(size.designW / 2, size.designH / 2)[0], 0xc0)
            << "the cells are red where nothing covers them";
        int seen = 0;
        for (float y = 146; y < 256; y += 4)
            for (float x = 2; x < 300; x += 4) {
                const uint8_t* px = at(x, y);
                seen += px[0] == 255 && px[1] == 255 && px[2] == 255;
            }
        EXPECT_EQ(seen, 28 * 75) << "the tool bar's free space is white";
        for (float x = 2; x < size.designW - 2; x += 4) {
            const uint8_t* px = at(x, 4);
            EXPECT_TRUE(px[0] == 236 && px[1] == 249 && px[2] == 255) << "palette at x " << x;
        }
    }
}

} // namespace

// ---- sounds

namespace {

// The sounds a run would have played, by file, in order.
std::vector<std::string> SoundsPlayed(BoardFixture& fx)
{
    std::vector<std::string> names;
    std::istringstream in(fx.ReadFile("sounds.log"));
    for (std::string time, name; in >> time >> name;) names.push_back(name);
    return names;
}

} // namespace

TEST(BoardEndToEnd, PaintingIsHeardOncePerStrokeAndTheSwitchSilencesIt)
{
    if (!std::filesystem::exists(std::string(TINTABEL_OUT_DIR) + "/res/game.data"))
        GTEST_SKIP() << "the resource pack is not built";
    // Five cells of colour 1 in a row, and one more elsewhere so the stroke
    // does not finish the colour.
    FixturePicture row;
    row.id = 121;
    row.cols = 6;
    row.rows = 2;
    row.cells = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1};
    row.palette = {kRed, kGreen};
    std::string stroke = "down 0 " + CellAtFit(row, 0, 1) + "\nwait 0.2\n";
    for (int x = 1; x < 5; ++x) stroke += "move 0 " + CellAtFit(row, x, 1) + "\n";
    stroke += "up 0 " + CellAtFit(row, 4, 1) + "\nwait 0.3\n";
    const FixturePicture one = OneColourPicture(122, 3, 2);
    const std::string bucket =
        std::string("tap ") + kPaintTool + "\nwait 0.1\ntap " + CellAtFit(one, 1, 1) + "\nwait 0.5\n";
    const std::string right = "res/sound/fill_right.wav", wrong = "res/sound/fill_wrong.wav";
    const std::string colour = "res/sound/colour_done.wav", finish = "res/sound/picture_done.wav";
    struct Case
    {
        const char* what;
        const FixturePicture& picture;
        std::string script;
        const char* preferences; // nullptr: none
        std::vector<std::string> heard;
    } cases[] = {
        {"a stroke over five right cells", row, stroke, nullptr, {right}},
        {"a long press on a cell of another colour",
         row,
         "press " + CellAtFit(row, 0, 0) + " 0.3\nwait 0.3\n",
         nullptr,
         {wrong}},
        {"the stroke, then a press on the last cell of colour 1",
         row,
         stroke + "press " + CellAtFit(row, 5, 0) + " 0.3\nwait 0.3\n",
         nullptr,
         {right, colour}},
        {"a bucket fill that finishes the picture", one, bucket, nullptr, {finish}},
        {"the same with the sound off", one, bucket, "{\"sound\":false}", {}},
        {"the stroke with the sound off", row, stroke, "{\"sound\":false}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture fx;
        fx.Add(c.picture);
        if (c.preferences) std::ofstream(fx.writable + "preferences.json") << c.preferences;
        HarnessRun run = RunHarness(fx, c.picture.id, c.script + "key back\nwait 0.2\n", "--pack");
        ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
        EXPECT_EQ(SoundsPlayed(fx), c.heard);
    }
}

namespace {

// At the fit the topmost row of cells lies just below the top bar's buttons:
// a tap there paints, on phones and on a landscape window alike, and the back
// button still takes its own tap.
TEST(BoardEndToEnd, TheTopmostRowPaintsAtEveryWindowSize)
{
    if (!std::filesystem::exists(std::string(TINTABEL_OUT_DIR) + "/res/game.data"))
        GTEST_SKIP() << "the resource pack is not built";
    const struct
    {
        const char* window;
        float designW, designH, pixels;
    } sizes[] = {{"1280x720", 1280 / (720 / 1280.0f), 1280, 0.5625f},
                 {"720x1280", 720, 1280, 1},
                 {"480x800", 768, 1280, 0.625f},
                 {"1080x2340", 720, 1560, 1.5f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.window);
        BoardFixture fx;
        FixturePicture p = OneColourPicture(113, 12, 12);
        fx.Add(p);
        // A pinch that closes rests at the fit and ends the first tap's zoom-in;
        // cell row 11 (rows count up from the bottom) is the file's first row.
        std::ostringstream pinch;
        pinch << "wait 0.2\npinch " << size.designW / 2 * size.pixels << " " << size.designH / 2 * size.pixels
              << " 0.1 0.5\nwait 0.5\n";
        const std::string script = pinch.str() + "tap " +
                                   CellAtFit(p, 5, 11, size.designH, size.pixels, size.designW) +
                                   "\nwait 0.3\ntap @board/top/back\nwait 0.3\n";
        HarnessRun run = RunHarness(fx, 113, script, std::string("--window ") + size.window + " --pack");
        ASSERT_EQ(run.status, 0) << fx.ReadFile("../harness.log");
        const std::string works = fx.ReadFile("myworks/mydata/113.zb");
        ASSERT_EQ(works.size(), 144u) << "the tap painted nothing: " << run.calls;
        EXPECT_EQ(works[5], '\1');
        EXPECT_EQ(std::count(works.begin(), works.end(), '\1'), 1);
        EXPECT_NE(run.calls.find("\"method\":\"CloseDrawPanel\""), std::string::npos)
            << "back left the board";
    }
}

} // namespace
