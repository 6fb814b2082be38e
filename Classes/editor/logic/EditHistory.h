// The editor's undo history: each step holds the cells it changed (index,
// before, after) and the floating pattern before and after it. The steps
// together hold at most kMaxBytes; past that the oldest fold into the base
// (they can no longer be undone).
#pragma once

#include "editor/logic/Canvas.h"
#include "engine/core/Check.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The floating pattern as the history records it: none, or an image file at a
// position in canvas points.
struct PatternState
{
    std::string file; // empty: no pattern floats
    float x = 0, y = 0;
    bool Floats() const { return !file.empty(); }
    friend bool operator==(const PatternState& a, const PatternState& b)
    {
        if (a.file != b.file) return false;
        return !a.Floats() || (a.x == b.x && a.y == b.y);
    }
};

#pragma pack(push, 1)
struct CellChange
{
    uint16_t index;
    Rgb before, after;
};
#pragma pack(pop)
static_assert(sizeof(CellChange) == 8);

struct EditStep
{
    std::vector<CellChange> cells;
    PatternState patternBefore, patternAfter;
    size_t Bytes() const;
};

class EditHistory
{
public:
    // 16 MiB: over 200 whole-canvas steps, tens of thousands of strokes.
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    explicit EditHistory(size_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}

    // Drops every step after the position, appends the step and moves to it;
    // then folds the oldest steps while over the bound (the newest stays).
    void Push(EditStep step);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // The step to take back or to do again; call only when allowed.
    const EditStep& StepToUndo() const
    {
        TE_CHECK(CanUndo());
        return steps_[position_ - 1];
    }
    const EditStep& StepToRedo() const
    {
        TE_CHECK(CanRedo());
        return steps_[position_];
    }
    void MoveBack()
    {
        TE_CHECK(CanUndo());
        --position_;
    }
    void MoveForward()
    {
        TE_CHECK(CanRedo());
        ++position_;
    }

    size_t Position() const { return position_; }
    size_t StepCount() const { return steps_.size(); }
    size_t Bytes() const { return bytes_; }
    size_t FoldedSteps() const { return folded_; }

private:
    std::deque<EditStep> steps_;
    size_t position_ = 0; // steps applied to the canvas shown
    size_t bytes_ = 0;
    size_t folded_ = 0;
    size_t maxBytes_;
};
