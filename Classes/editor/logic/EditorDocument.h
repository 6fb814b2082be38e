// The drawing being edited: the canvas, the floating pattern, the open step
// that collects what the current tap, stroke or stamp changes, and the history.
//
// Tools change cells only through the document, which records each changed
// cell once in the open step (its first before, its last after); Commit turns
// the open step into a history step when it changed a cell or the pattern.
#pragma once

#include "editor/logic/Canvas.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/ImageBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

class EditorDocument
{
public:
    explicit EditorDocument(size_t maxHistoryBytes = EditHistory::kMaxBytes);

    const Canvas& GetCanvas() const { return canvas_; }

    // The pen: true whenever the cell is on the canvas, changed or not.
    bool Paint(int x, int y, Rgb colour);
    // The eraser: true when the cell is on the canvas and was not white.
    bool Erase(int x, int y);
    // The bucket: the 4-connected area of the cell's exact colour, walked
    // first in first out (x + 1, x - 1, y + 1, y - 1). False, changing
    // nothing, off the canvas or when the cell already has the colour.
    bool Fill(int x, int y, Rgb colour);
    // Paints an image with its bottom-left pixel at cell (x0, y0): an RGB image
    // sets every target cell, an RGBA one skips alpha 0; targets off the canvas
    // are dropped. Answers the number of cells set.
    int PushImage(const ImageBuffer& image, int x0, int y0);

    // The floating pattern as shown; moving it is not a step by itself.
    const PatternState& Pattern() const { return pattern_; }
    void SetPattern(PatternState pattern) { pattern_ = std::move(pattern); }

    // Ends the open step: pushes it when a cell or the pattern differs from
    // the position the history shows. True when a step was pushed.
    bool Commit();
    bool HasOpenChanges() const { return !open_.empty(); }

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Both commit the open cells first (a stroke still under a finger).
    bool Undo();
    bool Redo();
    const EditHistory& History() const { return history_; }

    // What leaving compares with: the canvas when the editor opened (or the
    // reopened picture loaded).
    void MarkOpened() { opened_ = canvas_; }
    bool ChangedSinceOpened() const { return !(canvas_ == opened_); }

private:
    void SetCell(int index, Rgb colour);
    void Apply(const EditStep& step, bool forward);
    // Commits the open step's cells, before an undo or a redo.
    void CommitCellsOnly();

    Canvas canvas_;
    Canvas opened_;
    PatternState pattern_;
    PatternState recordedPattern_; // the pattern at the history's position
    EditHistory history_;

    // The open step: one entry per cell changed since the last commit.
    std::vector<CellChange> open_;
    std::array<int32_t, Canvas::kCells> openSlot_; // index into open_, or -1

    // The bucket's walk, kept to spare an allocation per fill.
    std::vector<uint16_t> queue_;
    std::array<uint8_t, Canvas::kCells> visited_;
};
