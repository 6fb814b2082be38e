// The editor through the real game binary at 720 × 1280 (a cell is 7 pixels):
// draw, fill, undo, redo, stamp a pattern, preview, save, leave the share
// screen; then the files, the reopened canvas and the leave question.
#include "tests/shell/GameRun.h"

#include "editor/logic/ExportSquare.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>

using namespace e2e;

namespace {

// Cell (x, y) of the canvas at rest, in window pixels.
int CellX(int x)
{
    return 10 + 7 * x + 3;
}
int CellY(int y)
{
    return 200 + 7 * (99 - y) + 3;
}

// With the strip lowered, the bucket button's shadow still reaches the bottom rows' right end.
bool Covered(int x, int y)
{
    return x >= 85 && y <= 1;
}

Rgb ShotCell(const te::Image& shot, int x, int y)
{
    const uint8_t* p = shot.pixel(CellX(x), CellY(y));
    return Rgb{p[0], p[1], p[2]};
}

Rgb PngPixel(const te::Image& png, int u, int r)
{
    const uint8_t* p = png.pixel(u, r);
    return Rgb{p[0], p[1], p[2]};
}

const char* const kReopen = R"(wait 3.5
tap @menu/camera
wait 0.5
tap @photo_2000
wait 0.5
shot dialog.png
tap @btn_draw
wait 0.5
tap @make_png/toggle
wait 0.3
shot reopened.png
tap @make_png/palette/color2
tap 360 700
key back
wait 0.3
shot ask.png
wait 0.5
)";

const char* const kColourIt = R"(wait 3.5
tap @menu/camera
wait 0.5
tap @make_editor
wait 0.5
tap @make_png/palette/color2
down 0 300 500
wait 0.4
move 0 340 520
move 0 380 560
move 0 420 600
up 0 420 600
tap @make_png/pattern2
wait 0.2
tap @make_png/stamp
tap @make_png/watch
wait 0.3
tap @make_png/preview/colour_it
wait 1
shot board.png
)";

class EditorE2E : public ::testing::Test
{
protected:
    void SetUp() override { box.seedTutorialShown(); }
    Sandbox box;
};

TEST_F(EditorE2E, DrawSaveReopenAndAsk)
{
    RunResult run = box.game(box.scenario("editor"));
    ASSERT_EQ(run.status, 0) << run.err;

    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document db;
    db.Parse(dump.out.c_str());
    ASSERT_FALSE(db.HasParseError());
    ASSERT_GE(db["photos"].Size(), 1u);
    EXPECT_EQ(db["photos"][0]["photoId"].GetInt(), 2000);
    EXPECT_EQ(db["photos"][0]["totalGrids"].GetInt(), 0);
    EXPECT_FALSE(fs::exists(box.writable() / "photo/images/2000.zb"));

    // The PNG is the square around what the canvas showed, pixel by pixel.
    te::Image drawn, png;
    ASSERT_TRUE(LoadShot(box.shots() / "drawn.png", drawn));
    ASSERT_TRUE(te::loadPngFile((box.writable() / "photo/images/2000.png").string(), png));
    // Rebuilt from the screenshot (the covered cells are taken from the PNG below).
    int coloured = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) coloured += !(ShotCell(drawn, x, y) == kWhite);
    EXPECT_GT(coloured, 9000) << "the fill covers most of the canvas";
    ASSERT_EQ(png.width, png.height);
    // The fill reaches every edge: the square is the whole canvas, and the log says so in words.
    ASSERT_EQ(png.width, 100);
    EXPECT_NE(run.err.find("editor export bounds: drawn cells from column 0 to 99, row 0 to 99"),
              std::string::npos)
        << run.err;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            if (Covered(x, y)) continue;
            ASSERT_EQ(PngPixel(png, x, 99 - y), ShotCell(drawn, x, y)) << x << "," << y;
        }
    }

    RunResult again = box.game(
        {"--headless", "--window", "720x1280", "--script", box.writeScript("reopen.txt", kReopen).string()});
    ASSERT_EQ(again.status, 0) << again.err;
    te::Image reopened;
    ASSERT_TRUE(LoadShot(box.shots() / "reopened.png", reopened));
    const int x0 = ReopenOrigin(png.width), y0 = ReopenOrigin(png.height);
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            if (Covered(x, y)) continue;
            const int u = x - x0, r = png.height - 1 - (y - y0);
            const bool inside = u >= 0 && u < png.width && r >= 0 && r < png.height;
            ASSERT_EQ(ShotCell(reopened, x, y), inside ? PngPixel(png, u, r) : kWhite) << x << "," << y;
        }
    }
    // The drawing's dialog: with no board mark on its button, "Continue" sits
    // in the button's middle (the dialog is centred in the window).
    te::Image dialog;
    ASSERT_TRUE(LoadShot(box.shots() / "dialog.png", dialog));
    int left = dialog.width, right = -1;
    for (int y = 905; y < 960; ++y)
        for (int x = 150; x < 570; ++x) {
            const uint8_t* p = dialog.pixel(x, y);
            if (p[0] < 140 && p[1] < 100 && p[2] < 60) { // the label's brown ink
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GT(right, left) << "no label on the button";
    EXPECT_NEAR((left + right) / 2.0, 360, 4);
    // The question is up, and the game did not leave.
    te::Image ask;
    ASSERT_TRUE(LoadShot(box.shots() / "ask.png", ask));
    const uint8_t* dimmed = ask.pixel(360, 300);
    EXPECT_LT(int(dimmed[0]) + dimmed[1] + dimmed[2], 200);
    for (const std::string& call : box.hostCalls())
        EXPECT_EQ(call.find("ExitGame"), std::string::npos) << call;
}

TEST_F(EditorE2E, ColourItMakesAPhotoPictureOfTheDrawingAndOpensTheBoard)
{
    RunResult run = box.game({"--headless", "--window", "720x1280", "--script",
                              box.writeScript("colour.txt", kColourIt).string()});
    ASSERT_EQ(run.status, 0) << run.err;
    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    rapidjson::Document db;
    db.Parse(dump.out.c_str());
    ASSERT_FALSE(db.HasParseError()) << dump.out;
    ASSERT_EQ(db["photos"].Size(), 2u);
    // The copy first, numbered; the drawing stays an editor picture.
    EXPECT_EQ(db["photos"][0]["photoId"].GetInt(), 2001);
    EXPECT_EQ(db["photos"][1]["photoId"].GetInt(), 2000);
    EXPECT_EQ(db["photos"][1]["totalGrids"].GetInt(), 0);
    EXPECT_FALSE(fs::exists(box.writable() / "photo/images/2000.zb"));

    RunResult info =
        box.cli({"picture", "info", (box.writable() / "photo/images/2001.zb").string(), "--photo"});
    ASSERT_EQ(info.status, 0) << info.err;
    rapidjson::Document pic;
    pic.Parse(info.out.c_str());
    ASSERT_FALSE(pic.HasParseError());
    te::Image png;
    ASSERT_TRUE(te::loadPngFile((box.writable() / "photo/images/2000.png").string(), png));
    ASSERT_EQ(pic["cols"].GetInt(), png.width);
    ASSERT_EQ(pic["rows"].GetInt(), png.height);
    const auto& cells = pic["cells"];
    const auto& palette = pic["palette"];
    int numbered = 0;
    // Cells row by row from the top, as the PNG: white is background, every
    // other pixel is numbered with its own colour (at most 40 of them here).
    for (int r = 0; r < png.height; ++r) {
        for (int u = 0; u < png.width; ++u) {
            const Rgb want = PngPixel(png, u, r);
            const int k = cells[r * png.width + u].GetInt();
            ASSERT_EQ(k == 0, want == kWhite) << u << "," << r;
            if (k == 0) continue;
            ++numbered;
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", want.r, want.g, want.b);
            EXPECT_STREQ(palette[k - 1].GetString(), hex) << u << "," << r;
        }
    }
    EXPECT_EQ(numbered, db["photos"][0]["totalGrids"].GetInt());
    // The board is open on the copy: its first palette button has the stroke's red.
    te::Image board;
    ASSERT_TRUE(LoadShot(box.shots() / "board.png", board));
    EXPECT_TRUE(Near(board.pixel(35, 1210), 0xd5, 0x0a, 0x16, 30));
    EXPECT_TRUE(fs::exists(box.writable() / "photo/images/2001.png"));
}

} // namespace
