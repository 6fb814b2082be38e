// Pen, eraser, bucket, image painting and the steps they leave.
#include "editor/logic/CanvasGeometry.h"
#include "editor/logic/EditorDocument.h"
#include "editor/logic/Palette.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const Rgb kRed{213, 10, 22};
const Rgb kBlue{0, 66, 245};

std::unique_ptr<EditorDocument> NewDocument()
{
    return std::make_unique<EditorDocument>();
}

TEST(Palette, ReadsColourStringsTheWayThePaletteIsWritten)
{
    struct Case
    {
        const char* text;
        Rgb colour;
    } cases[] = {
        {"00000", {0, 0, 0}},        // five characters: the missing one is 0
        {"d50a16", {213, 10, 22}},   //
        {"fafafa", {250, 250, 250}}, // near-white is a colour
        {"FFFFFF", {0, 0, 0}},       // upper case is not a digit
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorByString(c.text), c.colour) << c.text;
    EXPECT_EQ(PaletteColor(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PaletteColor(17), (Rgb{250, 250, 250}));
    for (int i = 0; i < kPaletteSize; ++i) EXPECT_FALSE(PaletteColor(i) == kWhite) << i;
}

TEST(Tools, PenEraserAndTheirAnswers)
{
    auto doc = NewDocument();
    EXPECT_TRUE(doc->Paint(3, 4, kRed));
    EXPECT_TRUE(doc->Paint(3, 4, kRed)); // on the canvas: true even unchanged
    EXPECT_FALSE(doc->Paint(100, 4, kRed));
    EXPECT_FALSE(doc->Paint(-1, 0, kRed));
    EXPECT_EQ(doc->GetCanvas().At(3, 4), kRed);
    EXPECT_TRUE(doc->Erase(3, 4));
    EXPECT_FALSE(doc->Erase(3, 4)); // white already
    EXPECT_FALSE(doc->Erase(0, 100));
    EXPECT_TRUE(doc->GetCanvas().IsBlank());
    // Painted and erased again: nothing differs, so no step.
    EXPECT_FALSE(doc->Commit());
    EXPECT_FALSE(doc->CanUndo());
}

TEST(Tools, FillCases)
{
    struct Case
    {
        const char* name;
        void (*draw)(EditorDocument&);
        int x, y;
        Rgb colour;
        bool result;
        int changed; // cells that take the colour
    } cases[] = {
        {"whole canvas", [](EditorDocument&) {}, 50, 50, kRed, true, Canvas::kCells},
        {"ringed region stops at the ring",
         [](EditorDocument& d) {
             for (int i = 10; i <= 20; ++i) {
                 d.Paint(i, 10, kBlue), d.Paint(i, 20, kBlue), d.Paint(10, i, kBlue), d.Paint(20, i, kBlue);
             }
         },
         15, 15, kRed, true, 9 * 9},
        {"no diagonal leak",
         [](EditorDocument& d) {
             // A diagonal wall around (0, 0): (1, 0) and (0, 1) blue.
             d.Paint(1, 0, kBlue), d.Paint(0, 1, kBlue);
         },
         0, 0, kRed, true, 1},
        {"same colour does nothing", [](EditorDocument& d) { d.Paint(5, 5, kRed); }, 5, 5, kRed, false, 0},
        {"off the canvas", [](EditorDocument&) {}, 100, 0, kRed, false, 0},
        {"near-white is not white",
         [](EditorDocument& d) {
             for (int y = 0; y < 100; ++y) d.Paint(50, y, Rgb{250, 250, 250});
         },
         0, 0, kRed, true, 50 * 100},
    };
    for (const Case& c : cases) {
        auto doc = NewDocument();
        c.draw(*doc);
        doc->Commit();
        const Canvas before = doc->GetCanvas();
        const size_t steps = doc->History().StepCount();
        EXPECT_EQ(doc->Fill(c.x, c.y, c.colour), c.result) << c.name;
        int changed = 0;
        for (int i = 0; i < Canvas::kCells; ++i) {
            if (!(before.AtIndex(i) == doc->GetCanvas().AtIndex(i))) ++changed;
        }
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(doc->Commit(), c.changed > 0) << c.name;
        EXPECT_EQ(doc->History().StepCount(), steps + (c.changed > 0 ? 1 : 0)) << c.name;
    }
}

TEST(Tools, WholeCanvasFillIsOneExactStep)
{
    auto doc = NewDocument();
    doc->Paint(7, 7, kBlue);
    doc->Commit();
    ASSERT_TRUE(doc->Fill(0, 0, kRed));
    ASSERT_TRUE(doc->Commit());
    EXPECT_EQ(doc->History().StepCount(), 2u);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->GetCanvas().At(0, 0), kWhite);
    EXPECT_EQ(doc->GetCanvas().At(7, 7), kBlue);
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->GetCanvas().At(99, 99), kRed);
    EXPECT_EQ(doc->GetCanvas().At(7, 7), kBlue);
}

TEST(Tools, PushImageRgbSetsEveryCellRgbaSkipsClearAndOffCanvasIsDropped)
{
    ImageBuffer rgba{2, 2, 4, {255, 0, 0, 255, 0, 0, 0, 0, /* bottom row */ 0, 255, 0, 255, 1, 2, 3, 9}};
    ImageBuffer rgb{2, 1, 3, {255, 255, 255, 10, 20, 30}};
    auto doc = NewDocument();
    doc->Paint(1, 1, kBlue);
    EXPECT_EQ(doc->PushImage(rgba, 0, 0), 3);
    EXPECT_EQ(doc->GetCanvas().At(0, 1), (Rgb{255, 0, 0})); // top-left pixel on row y0 + 1
    EXPECT_EQ(doc->GetCanvas().At(1, 1), kBlue);            // alpha 0 leaves the cell
    EXPECT_EQ(doc->GetCanvas().At(0, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(doc->GetCanvas().At(1, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(doc->PushImage(rgb, 0, 1), 2); // white from an RGB image is set too
    EXPECT_EQ(doc->GetCanvas().At(0, 1), kWhite);
    EXPECT_EQ(doc->PushImage(rgba, 99, 99), 1); // only (99, 99) is on the canvas
    EXPECT_EQ(doc->PushImage(rgba, -2, -2), 0);
    EXPECT_EQ(doc->PushImage(ImageBuffer{}, 0, 0), 0);
}

TEST(Tools, AStampWithClearCornersChangesOnlyItsOpaquePixels)
{
    // 10 × 10 with its four corners transparent, on a 720-wide window (e = 7).
    ImageBuffer pattern{10, 10, 4, std::vector<uint8_t>(400, 200)};
    for (int corner : {0, 9, 90, 99}) pattern.pixels[size_t(corner) * 4 + 3] = 0;
    const CanvasPoint at = PatternSetPos(0, 0, 1, 70, 70, 7);
    const CellXY cell = PatternStampCell(at, 7);
    auto doc = NewDocument();
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) doc->Paint(x, y, kBlue);
    doc->Commit();
    EXPECT_EQ(doc->PushImage(pattern, cell.x, cell.y), 96);
    EXPECT_EQ(doc->GetCanvas().At(cell.x, cell.y), kBlue); // a clear corner
    EXPECT_EQ(doc->GetCanvas().At(cell.x + 1, cell.y), (Rgb{200, 200, 200}));
    EXPECT_EQ(doc->GetCanvas().At(cell.x + 9, cell.y + 9), kBlue);
    ASSERT_TRUE(doc->Commit());
    EXPECT_EQ(doc->History().StepToUndo().cells.size(), 96u);
}

TEST(History, UndoRedoButtonsAndTheRedoCut)
{
    auto doc = NewDocument();
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
    doc->Paint(1, 1, kRed);
    doc->Commit();
    EXPECT_TRUE(doc->CanUndo());
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->GetCanvas().IsBlank());
    EXPECT_TRUE(doc->CanRedo());
    doc->Paint(2, 2, kBlue);
    doc->Commit();
    EXPECT_FALSE(doc->CanRedo()); // a new step after an undo removes the redo
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->GetCanvas().IsBlank());
    EXPECT_FALSE(doc->Undo());
}

TEST(History, AStrokeStillOpenIsCommittedBeforeUndo)
{
    auto doc = NewDocument();
    doc->Paint(1, 1, kRed);
    doc->Commit();
    doc->Paint(2, 2, kRed); // a stroke under one finger while another taps undo
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->GetCanvas().At(1, 1), kRed);
    EXPECT_EQ(doc->GetCanvas().At(2, 2), kWhite);
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->GetCanvas().At(2, 2), kRed);
}

TEST(History, PatternStepsFloatStampAndDrop)
{
    auto doc = NewDocument();
    ImageBuffer dot{1, 1, 4, {9, 9, 9, 255}};
    doc->SetPattern(PatternState{"draw/1.png", 0, 0});
    ASSERT_TRUE(doc->Commit());                         // picked
    doc->SetPattern(PatternState{"draw/1.png", 14, 7}); // dragged: not a step
    EXPECT_FALSE(doc->HasOpenChanges());
    ASSERT_TRUE(doc->Commit()); // stamp, first half: where it was stamped
    doc->PushImage(dot, 52, 51);
    doc->SetPattern(PatternState{});
    ASSERT_TRUE(doc->Commit()); // stamp, second half
    EXPECT_EQ(doc->History().StepCount(), 3u);

    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->Pattern(), (PatternState{"draw/1.png", 14, 7}));
    EXPECT_TRUE(doc->GetCanvas().IsBlank());
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->Pattern(), (PatternState{"draw/1.png", 0, 0}));
    ASSERT_TRUE(doc->Undo());
    EXPECT_FALSE(doc->Pattern().Floats());
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->Pattern(), (PatternState{"draw/1.png", 0, 0}));
}

TEST(History, OpenedStateIsWhatLeavingComparesWith)
{
    auto doc = NewDocument();
    ImageBuffer dot{1, 1, 3, {9, 9, 9}};
    doc->PushImage(dot, 49, 49);
    doc->Commit();
    doc->MarkOpened();
    EXPECT_FALSE(doc->ChangedSinceOpened());
    doc->Paint(0, 0, kRed);
    EXPECT_TRUE(doc->ChangedSinceOpened());
    doc->Erase(0, 0);
    EXPECT_FALSE(doc->ChangedSinceOpened());
    ASSERT_TRUE(doc->Undo()); // one undo clears the reopened picture
    EXPECT_TRUE(doc->GetCanvas().IsBlank());
    EXPECT_TRUE(doc->ChangedSinceOpened());
}

} // namespace
