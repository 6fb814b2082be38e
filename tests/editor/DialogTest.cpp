// The editor dialog on a headless engine: strokes under the finger, modality,
// the floating pattern, the preview, saving, reopening and leaving.
#include "EditorRig.h"

#include "editor/CDrawPNGLoad.h"
#include "editor/logic/Palette.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"

#include "engine/backend/ScriptTarget.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const Rgb kPalette2 = PaletteColor(1);

bool PixelIs(const te::Image& shot, te::Vec2 p, Rgb c)
{
    const uint8_t* px = shot.pixel(int(p.x), int(p.y));
    return px[0] == c.r && px[1] == c.g && px[2] == c.b;
}

TEST(EditorDialog, AStrokeLandsUnderTheFingerAndIsOneStep)
{
    EditorRig rig;
    rig.session.script().tap("make_png/palette/color2");
    // Held 0.4 s, then moved several cells a frame: the gaps are filled.
    rig.session.script().down(0, EditorRig::CellCentre(10, 50));
    rig.session.script().wait(0.4f);
    for (int x = 14; x <= 30; x += 4) rig.session.script().move(0, EditorRig::CellCentre(x, 50));
    rig.session.script().up(0, EditorRig::CellCentre(30, 50));
    rig.Run();
    const Canvas& canvas = rig.editor->Document().GetCanvas();
    for (int x = 10; x <= 30; ++x) EXPECT_EQ(canvas.At(x, 50), kPalette2) << x;
    EXPECT_EQ(canvas.At(9, 50), kWhite);
    EXPECT_EQ(canvas.At(31, 50), kWhite);
    EXPECT_EQ(rig.editor->Document().History().StepCount(), 1u);
    te::Image shot;
    ASSERT_TRUE(rig.session.readPixels(shot));
    EXPECT_TRUE(PixelIs(shot, EditorRig::CellCentre(20, 50), kPalette2));
    EXPECT_TRUE(PixelIs(shot, EditorRig::CellCentre(20, 51), kWhite));
}

TEST(EditorDialog, TouchesStartingOnControlsNeverReachTheCanvas)
{
    EditorRig rig;
    rig.session.script().tap("make_png/palette/color2");
    // Held on the palette and moved onto the canvas: the strip scrolls, nothing is painted.
    rig.session.script().down(0, te::Vec2(300, 1000));
    rig.session.script().wait(0.4f);
    rig.session.script().move(0, EditorRig::CellCentre(50, 50));
    rig.session.script().move(0, EditorRig::CellCentre(60, 50));
    rig.session.script().up(0, EditorRig::CellCentre(60, 50));
    // The same from the undo button's place and the pattern strip.
    rig.session.script().press(te::Vec2(360, 1200), 0.4f);
    rig.Run();
    EXPECT_TRUE(rig.editor->Document().GetCanvas().IsBlank());
    EXPECT_EQ(rig.editor->Gestures().GetState(), EditorGestures::Idle);
}

TEST(EditorDialog, ModesExcludeEachOtherAndTapsUseThem)
{
    EditorRig rig;
    EXPECT_EQ(rig.editor->SelectedColor(), 0) << "the pen starts with the first colour";
    rig.session.script().tap("make_png/fill");
    rig.Run();
    EXPECT_TRUE(rig.editor->IsFillMode());
    EXPECT_EQ(rig.editor->SelectedColor(), 0);
    rig.session.script().tap(EditorRig::CellCentre(5, 5));
    rig.Run();
    EXPECT_EQ(rig.editor->Document().GetCanvas().At(99, 99), (Rgb{0, 0, 0})); // "00000" is black
    rig.session.script().tap("make_png/eraser");
    rig.Run();
    EXPECT_TRUE(rig.editor->IsEraseMode());
    EXPECT_FALSE(rig.editor->IsFillMode());
    EXPECT_EQ(rig.editor->SelectedColor(), -1);
    rig.session.script().tap(EditorRig::CellCentre(5, 5));
    rig.session.script().tap(EditorRig::CellCentre(5, 5)); // white already: no step
    rig.Run();
    EXPECT_EQ(rig.editor->Document().GetCanvas().At(5, 5), kWhite);
    EXPECT_EQ(rig.editor->Document().History().StepCount(), 2u);
    rig.session.script().tap("make_png/undo");
    rig.Run();
    EXPECT_EQ(rig.editor->Document().GetCanvas().At(5, 5), (Rgb{0, 0, 0}));
}

TEST(EditorDialog, AFloatingPatternBlocksToolsDragsByCellsAndStamps)
{
    EditorRig rig;
    rig.session.script().tap("make_png/palette/color2");
    rig.session.script().tap("make_png/pattern1");
    rig.Run();
    CDrawPNGLoad* overlay = rig.editor->GetStampOverlay();
    ASSERT_NE(overlay, nullptr);
    const float x0 = overlay->getPositionX(), y0 = overlay->getPositionY();
    rig.session.script().tap("make_png/pattern2");         // a second pattern only blinks the first
    rig.session.script().tap(EditorRig::CellCentre(5, 5)); // so does the pen
    rig.Run();
    EXPECT_EQ(rig.editor->GetStampOverlay(), overlay);
    EXPECT_TRUE(rig.editor->Document().GetCanvas().IsBlank());
    EXPECT_EQ(rig.editor->Document().History().StepCount(), 1u);

    rig.session.script().drag("make_png/canvas/floating", te::Vec2(8, 0), 0.3f);
    rig.Run();
    EXPECT_FLOAT_EQ(overlay->getPositionX(), x0 + 7);
    EXPECT_FLOAT_EQ(overlay->getPositionY(), y0);
    rig.session.script().tap("make_png/stamp");
    rig.Run();
    EXPECT_EQ(rig.editor->GetStampOverlay(), nullptr);
    EXPECT_FALSE(rig.editor->Document().GetCanvas().IsBlank());
    const Canvas stamped = rig.editor->Document().GetCanvas();

    rig.session.script().tap("make_png/undo"); // floating where it was stamped
    rig.Run();
    ASSERT_NE(rig.editor->GetStampOverlay(), nullptr);
    EXPECT_FLOAT_EQ(rig.editor->GetStampOverlay()->getPositionX(), x0 + 7);
    EXPECT_TRUE(rig.editor->Document().GetCanvas().IsBlank());
    rig.session.script().tap("make_png/undo"); // where it first appeared
    rig.Run();
    EXPECT_FLOAT_EQ(rig.editor->GetStampOverlay()->getPositionX(), x0);
    rig.session.script().tap("make_png/undo"); // gone
    rig.Run();
    EXPECT_EQ(rig.editor->GetStampOverlay(), nullptr);
    for (int i = 0; i < 3; ++i) rig.session.script().tap(i < 2 ? "make_png/redo" : "make_png/redo");
    rig.Run();
    EXPECT_EQ(rig.editor->Document().GetCanvas(), stamped);
}

// The grey of the preview's lines in a box of the shot, rows from the top.
int NonWhitePixels(const te::Image& shot, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = shot.pixel(x, y);
            n += p[0] < 250 || p[1] < 250 || p[2] < 250;
        }
    return n;
}

TEST(EditorDialog, PreviewOfAnEmptyCanvasShowsTheEmptyCanvasAndOffersBackOnly)
{
    EditorRig rig;
    rig.session.script().tap("make_png/watch");
    rig.Run();
    te::Node* preview = rig.editor->GetPreviewLayer();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->getChildByName("ok")->isVisible());
    // Where the drawing would stand, the canvas's frame and grid and a word.
    ASSERT_NE(preview->getChildByName("empty"), nullptr);
    EXPECT_TRUE(preview->getChildByName("empty")->isVisible());
    const auto* said =
        dynamic_cast<const te::Label*>(preview->getChildByName("empty")->getChildByName("label"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->getString(), GameConfig::GetInstance()->GetText(1110));
    te::Image shot;
    ASSERT_TRUE(rig.session.readPixels(shot));
    EXPECT_GT(NonWhitePixels(shot, 160, 440, 560, 840), 10000) << "the middle of the page is not bare";
    rig.session.script().keyBack(); // the key closes the preview first
    rig.Run();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(rig.editor->IsClosing());

    // Something drawn: the drawing in its place, the empty canvas gone.
    rig.session.script().tap("make_png/palette/color2");
    rig.session.script().tap(EditorRig::CellCentre(10, 10));
    rig.session.script().tap("make_png/watch");
    rig.Run();
    EXPECT_TRUE(preview->getChildByName("ok")->isVisible());
    EXPECT_FALSE(preview->getChildByName("empty")->isVisible());
    EXPECT_NE(preview->getChildByName("picture"), nullptr);
}

TEST(EditorDialog, ThePreviewKeepsTheDrawingClearOfItsButtonsInEveryWindow)
{
    // A tall drawing (a column of cells) and a wide one (a row), in windows from a phone to a desktop.
    const struct
    {
        int width, height;
    } windows[] = {{720, 1280}, {1080, 2340}, {1024, 1366}, {1280, 720}};
    for (const auto& w : windows) {
        for (const bool tall : {true, false}) {
            SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) +
                         (tall ? " tall" : " wide"));
            EditorRig rig(0, w.width, w.height);
            // Cells by the canvas's place in this window: centred on its node, which rests
            // with its top 200 points under the window's.
            te::Node* canvas = rig.editor->getChildByName("canvas");
            ASSERT_NE(canvas, nullptr);
            const float edge =
                (te::Director::instance().getWinSize().height - 200 - canvas->getPositionY()) / 50;
            auto cell = [&](int x, int y) {
                const te::Vec2 local((float(x) - 49.5f) * edge, (float(y) - 49.5f) * edge);
                return te::Director::instance().worldToWindow(canvas->convertToWorldSpace(local));
            };
            if (w.width == 720) {
                EXPECT_EQ(cell(3, 7), EditorRig::CellCentre(3, 7));
            }
            rig.session.script().tap("make_png/palette/color2");
            for (int k = 20; k < 80; k += 2) rig.session.script().tap(tall ? cell(50, k) : cell(k, 50));
            rig.session.script().tap("make_png/watch");
            rig.Run();
            te::Node* preview = rig.editor->GetPreviewLayer();
            te::Node* picture = preview->getChildByName("picture");
            ASSERT_NE(picture, nullptr);
            const te::Rect drawn = te::windowBoxOf(*picture);
            const te::Rect window(0, 0, float(w.width), float(w.height));
            EXPECT_TRUE(window.containsPoint(drawn.origin) &&
                        window.containsPoint(te::Vec2(drawn.getMaxX(), drawn.getMaxY())));
            for (const char* name : {"back", "ok", "colour_it"}) {
                te::Node* button = preview->getChildByName(name);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_FALSE(drawn.intersectsRect(te::windowBoxOf(*button)))
                    << name << " lies on the drawing";
            }
        }
    }
}

TEST(EditorDialog, OkSavesAndClosesThenReopenedTheDrawingIsCentred)
{
    EditorRig rig;
    rig.session.script().tap("make_png/palette/color2");
    rig.session.script().tap(EditorRig::CellCentre(10, 10));
    rig.session.script().tap("make_png/palette/color3");
    rig.session.script().tap(EditorRig::CellCentre(12, 10));
    rig.session.script().tap("make_png/watch");
    rig.session.script().tap("make_png/preview/ok");
    rig.Run();
    EXPECT_TRUE(rig.editor->IsClosing());
    // The make tab hears of the new picture, the share screen opens on it, the tab comes back.
    EXPECT_EQ(rig.host.log.Lines(),
              (std::vector<std::string>{"AddPhoto 2000", "ShowUI 16 2000", "ReturnFromEditor"}));
    EXPECT_EQ(GameDB::GetInstance()->LoadPhotoDB().front().photoId, 2000);
    // Over the share screen the game says the drawing is kept.
    const te::Node* toast = rig.scene->getChildByName("toast");
    ASSERT_NE(toast, nullptr);
    ASSERT_EQ(toast->getChildren().size(), 1u);
    const auto* said = dynamic_cast<const te::Label*>(toast->getChildren().front());
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->getString(), GameConfig::GetInstance()->GetText(940));
    EXPECT_NE(said->getString(), "null");
    te::Image png;
    ASSERT_TRUE(te::loadPngFile((rig.ImagesDir() / "2000.png").string(), png));
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 3);
    // The toast has faded by the time the player opens the drawing again.
    rig.session.step(3 * 60);
    ASSERT_EQ(rig.scene->getChildByName("toast"), nullptr);

    rig.Open(2000);
    // The strip lowered, the mode buttons leave the canvas: every cell shows.
    rig.session.script().tap("make_png/toggle");
    rig.Run();
    te::Image shot;
    ASSERT_TRUE(rig.session.readPixels(shot));
    // A 3 × 3 square lands with its bottom-left on cell (48, 48).
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            if (x >= 85 && y <= 1) continue; // under the lowered bucket button's top
            Rgb want = kWhite;
            if (x >= 48 && x < 51 && y >= 48 && y < 51) {
                const uint8_t* p = png.pixel(x - 48, 50 - y);
                want = Rgb{p[0], p[1], p[2]};
            }
            ASSERT_TRUE(PixelIs(shot, EditorRig::CellCentre(x, y), want)) << x << "," << y;
        }
    }
    EXPECT_EQ(rig.editor->Document().GetCanvas().At(48, 49), kPalette2);
    EXPECT_EQ(rig.editor->Document().GetCanvas().At(50, 49), PaletteColor(2));

    // Unchanged, back leaves at once; changed, it asks, and the key closes the question.
    rig.session.script().tap("make_png/undo");
    rig.session.script().keyBack();
    rig.Run();
    ASSERT_NE(rig.editor->GetConfirm(), nullptr);
    EXPECT_FALSE(rig.editor->IsClosing());
    rig.session.script().keyBack();
    rig.Run();
    EXPECT_EQ(rig.editor->GetConfirm(), nullptr);
    EXPECT_FALSE(rig.editor->IsClosing());
    rig.session.script().tap("make_png/redo");
    rig.session.script().keyBack();
    rig.Run();
    EXPECT_TRUE(rig.editor->IsClosing());
}

TEST(EditorDialog, ABrokenOrOversizedPictureOpensBlankWithoutAStep)
{
    for (const char* what : {"missing", "broken", "oversized"}) {
        EditorRig rig(-1);
        const std::string path = (rig.ImagesDir() / "2100.png").string();
        if (std::string(what) == "broken") {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fputs("not a png", f);
            std::fclose(f);
        } else if (std::string(what) == "oversized") {
            te::Image big{1025, 1, std::vector<uint8_t>(1025 * 4, 0)};
            ASSERT_TRUE(te::savePngFile(path, big, false));
        }
        rig.Open(2100);
        EXPECT_TRUE(rig.editor->Document().GetCanvas().IsBlank()) << what;
        EXPECT_FALSE(rig.editor->Document().CanUndo()) << what;
        EXPECT_EQ(rig.editor->GetEditingId(), 2100) << what;
    }
}

} // namespace
