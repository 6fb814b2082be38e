// The pen, the eraser and the bucket on the drawing; undo and redo.
#include "editor/CMake_PNG.h"

#include "editor/logic/Palette.h"

bool CMake_PNG::drawBox(te::Vec2 point)
{
    if (tools_.Selected() < 0) return false;
    if (BlockedByPattern()) return false;
    const CellXY cell = pane_->CellAt(point);
    return doc_->Paint(cell.x, cell.y, PaletteColor(tools_.Selected()));
}

bool CMake_PNG::abrase(te::Vec2 point)
{
    if (BlockedByPattern()) return false;
    const CellXY cell = pane_->CellAt(point);
    return doc_->Erase(cell.x, cell.y);
}

bool CMake_PNG::dye(te::Vec2 point)
{
    if (tools_.Selected() < 0) return false;
    if (BlockedByPattern()) return false;
    const CellXY cell = pane_->CellAt(point);
    return doc_->Fill(cell.x, cell.y, PaletteColor(tools_.Selected()));
}

void CMake_PNG::SelectColor(int index)
{
    if (index >= 0 && BlockedByPattern()) return;
    tools_.Select(index);
}

void CMake_PNG::OnBtnFill()
{
    if (BlockedByPattern()) return;
    tools_.ToggleFill();
}

void CMake_PNG::OnBtnEraser()
{
    if (BlockedByPattern()) return;
    tools_.ToggleEraser();
}

void CMake_PNG::OnBtnUndo()
{
    if (doc_->Undo()) patterns_->Sync();
    refreshBtnState();
}

void CMake_PNG::OnBtnRedo()
{
    if (doc_->Redo()) patterns_->Sync();
    refreshBtnState();
}

void CMake_PNG::refreshBtnState()
{
    tools_.ShowHistory(doc_->CanUndo(), doc_->CanRedo());
}
