// Random pen, bucket, eraser, stamp, undo and redo against a model that keeps
// a full copy of every position; and the history's bound.
#include "editor/logic/EditorDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

struct Shown
{
    Canvas canvas;
    PatternState pattern;
    bool operator==(const Shown& o) const = default;
};

// The obvious history: a full copy per position.
struct Model
{
    std::vector<Shown> positions{Shown{}};
    size_t at = 0;
    void Push(const Shown& s)
    {
        positions.resize(at + 1);
        positions.push_back(s);
        ++at;
    }
};

Rgb RandomColour(std::mt19937& rng)
{
    // Few colours, so that fills meet same-coloured areas and undo restores runs.
    static const Rgb colours[] = {{0, 0, 0}, {213, 10, 22}, {250, 250, 250}, {0, 66, 245}};
    return colours[rng() % 4];
}

TEST(HistoryProperty, RandomEditsUndoAndRedoMatchFullCopies)
{
    std::mt19937 rng(20261224);
    auto doc = std::make_unique<EditorDocument>();
    Model model;
    const ImageBuffer pattern{
        3, 2, 4, {1, 2, 3, 255, 0, 0, 0, 0, 4, 5, 6, 255, 7, 8, 9, 255, 0, 0, 0, 0, 1, 1, 1, 255}};
    for (int round = 0; round < 3000; ++round) {
        const int op = int(rng() % 8);
        // A small area keeps the strokes overlapping.
        auto coord = [&] { return int(rng() % 24) - 2; };
        const bool floats = doc->Pattern().Floats();
        if (op == 0 && !floats) { // a stroke: several cells, some twice, some off the canvas
            const Rgb c = RandomColour(rng);
            for (int k = 0, n = 1 + int(rng() % 6); k < n; ++k) doc->Paint(coord(), coord(), c);
        } else if (op == 1 && !floats) {
            for (int k = 0, n = 1 + int(rng() % 4); k < n; ++k) doc->Erase(coord(), coord());
        } else if (op == 2 && !floats) {
            doc->Fill(coord(), coord(), RandomColour(rng));
        } else if (op == 3 && !floats) { // pick a pattern
            doc->SetPattern(PatternState{"draw/" + std::to_string(1 + rng() % 3) + ".png", -35, -35});
        } else if (op == 4 && floats) { // drag it, then stamp
            PatternState p = doc->Pattern();
            p.x += float(int(rng() % 5) - 2) * 7;
            doc->SetPattern(p);
            if (doc->Commit()) model.Push(Shown{doc->GetCanvas(), doc->Pattern()});
            doc->PushImage(pattern, coord(), coord());
            doc->SetPattern(PatternState{});
        } else if (op == 5) {
            const bool could = model.at > 0;
            ASSERT_EQ(doc->CanUndo(), could) << round;
            if (could) {
                ASSERT_TRUE(doc->Undo());
                --model.at;
            }
            const Shown shown{doc->GetCanvas(), doc->Pattern()};
            ASSERT_EQ(shown, model.positions[model.at]) << round;
            continue;
        } else if (op == 6) {
            const bool could = model.at + 1 < model.positions.size();
            ASSERT_EQ(doc->CanRedo(), could) << round;
            if (could) {
                ASSERT_TRUE(doc->Redo());
                ++model.at;
            }
            const Shown shown{doc->GetCanvas(), doc->Pattern()};
            ASSERT_EQ(shown, model.positions[model.at]) << round;
            continue;
        }
        // Every action ends in a commit; one that changed nothing shown adds no step.
        const Shown now{doc->GetCanvas(), doc->Pattern()};
        const bool changed = !(now == model.positions[model.at]);
        ASSERT_EQ(doc->Commit(), changed) << round;
        if (changed) model.Push(now);
        ASSERT_EQ(doc->History().Position(), model.at) << round;
        ASSERT_EQ(doc->History().StepCount() + 1, model.positions.size()) << round;
    }
    EXPECT_GT(model.positions.size(), 500u);
}

TEST(HistoryProperty, ThousandWholeCanvasFillsStayWithinTheBound)
{
    auto doc = std::make_unique<EditorDocument>();
    const Rgb colours[] = {{213, 10, 22}, {0, 66, 245}};
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(doc->Fill(i % 100, (i * 7) % 100, colours[i % 2]));
        ASSERT_TRUE(doc->Commit());
        ASSERT_LE(doc->History().Bytes(), EditHistory::kMaxBytes);
    }
    const EditHistory& h = doc->History();
    EXPECT_GE(h.StepCount(), 200u);
    EXPECT_EQ(h.StepCount() + h.FoldedSteps(), 1000u);
    RecordProperty("history_bytes", std::to_string(h.Bytes()));
    RecordProperty("steps_kept", std::to_string(h.StepCount()));
    // Every kept step undoes exactly: back to the colour of fill 1000 - kept.
    size_t undone = 0;
    while (doc->Undo()) ++undone;
    EXPECT_EQ(undone, h.StepCount());
    const int lastFolded = int(1000 - undone) - 1;
    EXPECT_EQ(doc->GetCanvas().At(0, 0), colours[lastFolded % 2]);
}

} // namespace
