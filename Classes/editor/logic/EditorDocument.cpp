#include "editor/logic/EditorDocument.h"

#include <algorithm>

EditorDocument::EditorDocument(size_t maxHistoryBytes) : history_(maxHistoryBytes)
{
    open_.reserve(Canvas::kCells);
    openSlot_.fill(-1);
    queue_.reserve(Canvas::kCells);
    visited_.fill(0);
}

void EditorDocument::SetCell(int index, Rgb colour)
{
    const Rgb before = canvas_.AtIndex(index);
    if (before == colour) return;
    int32_t& slot = openSlot_[index];
    if (slot < 0) {
        slot = int32_t(open_.size());
        open_.push_back(CellChange{uint16_t(index), before, colour});
    } else {
        open_[slot].after = colour;
    }
    canvas_.SetIndex(index, colour);
}

bool EditorDocument::Paint(int x, int y, Rgb colour)
{
    if (!Canvas::OnRange(x, y)) return false;
    SetCell(Canvas::Index(x, y), colour);
    return true;
}

bool EditorDocument::Erase(int x, int y)
{
    if (!Canvas::OnRange(x, y) || canvas_.IsEmpty(x, y)) return false;
    SetCell(Canvas::Index(x, y), kWhite);
    return true;
}

bool EditorDocument::Fill(int x, int y, Rgb colour)
{
    if (!Canvas::OnRange(x, y)) return false;
    const Rgb target = canvas_.At(x, y);
    if (target == colour) return false;
    // A visited mark per cell keeps each cell out of the queue after its first
    // entry; the walk's order stays first in first out.
    queue_.clear();
    std::fill(visited_.begin(), visited_.end(), uint8_t(0));
    const int start = Canvas::Index(x, y);
    queue_.push_back(uint16_t(start));
    visited_[start] = 1;
    auto check = [&](int nx, int ny) {
        if (!Canvas::OnRange(nx, ny)) return;
        const int i = Canvas::Index(nx, ny);
        if (visited_[i] || !(canvas_.AtIndex(i) == target)) return;
        visited_[i] = 1;
        queue_.push_back(uint16_t(i));
    };
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int i = queue_[head];
        const int cx = Canvas::XOf(i), cy = Canvas::YOf(i);
        check(cx + 1, cy);
        check(cx - 1, cy);
        check(cx, cy + 1);
        check(cx, cy - 1);
        SetCell(i, colour);
    }
    return true;
}

int EditorDocument::PushImage(const ImageBuffer& image, int x0, int y0)
{
    if (!image.Valid()) return 0;
    int set = 0;
    for (int r = 0; r < image.height; ++r) {
        for (int u = 0; u < image.width; ++u) {
            const int x = x0 + u, y = y0 + image.height - 1 - r;
            if (!Canvas::OnRange(x, y)) continue;
            const uint8_t* p = image.At(u, r);
            if (image.channels == 4 && p[3] == 0) continue;
            SetCell(Canvas::Index(x, y), Rgb{p[0], p[1], p[2]});
            ++set;
        }
    }
    return set;
}

bool EditorDocument::Commit()
{
    EditStep step;
    for (const CellChange& c : open_) {
        openSlot_[c.index] = -1;
        if (!(c.before == c.after)) step.cells.push_back(c);
    }
    open_.clear();
    if (step.cells.empty() && pattern_ == recordedPattern_) return false;
    step.cells.shrink_to_fit();
    step.patternBefore = recordedPattern_;
    step.patternAfter = pattern_;
    recordedPattern_ = pattern_;
    history_.Push(std::move(step));
    return true;
}

void EditorDocument::Apply(const EditStep& step, bool forward)
{
    for (const CellChange& c : step.cells) canvas_.SetIndex(c.index, forward ? c.after : c.before);
    pattern_ = forward ? step.patternAfter : step.patternBefore;
    recordedPattern_ = pattern_;
}

void EditorDocument::CommitCellsOnly()
{
    // Only cells: a pattern dragged since the last step goes back with the step.
    if (!open_.empty()) {
        const PatternState shown = pattern_;
        pattern_ = recordedPattern_;
        Commit();
        pattern_ = shown;
    }
}

bool EditorDocument::Undo()
{
    CommitCellsOnly();
    if (!history_.CanUndo()) return false;
    Apply(history_.StepToUndo(), false);
    history_.MoveBack();
    return true;
}

bool EditorDocument::Redo()
{
    CommitCellsOnly();
    if (!history_.CanRedo()) return false;
    Apply(history_.StepToRedo(), true);
    history_.MoveForward();
    return true;
}
