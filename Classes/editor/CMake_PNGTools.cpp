// The pen, the eraser and the bucket; palette, modes, the strip; undo and redo.
#include "editor/CMake_PNG.h"

#include "editor/CDrawPNGLoad.h"
#include "editor/logic/Palette.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

bool CMake_PNG::BlockedByPattern()
{
    if (!stampOverlay) return false;
    stampOverlay->showTip();
    return true;
}

bool CMake_PNG::drawBox(te::Vec2 point)
{
    if (selected_ < 0) return false;
    if (BlockedByPattern()) return false;
    const CellXY cell = CellAt(point);
    return doc_->Paint(cell.x, cell.y, PaletteColor(selected_));
}

bool CMake_PNG::abrase(te::Vec2 point)
{
    if (BlockedByPattern()) return false;
    const CellXY cell = CellAt(point);
    return doc_->Erase(cell.x, cell.y);
}

bool CMake_PNG::dye(te::Vec2 point)
{
    if (selected_ < 0) return false;
    if (BlockedByPattern()) return false;
    const CellXY cell = CellAt(point);
    return doc_->Fill(cell.x, cell.y, PaletteColor(selected_));
}

void CMake_PNG::SelectColor(int index)
{
    if (index >= 0 && BlockedByPattern()) return;
    if (selected_ >= 0 && selected_ < int(colorButtons_.size()))
        colorButtons_[selected_]->loadTexture("res/color_point.png");
    selected_ = index >= 0 && index < int(colorButtons_.size()) ? index : -1;
    if (selected_ < 0) return;
    colorButtons_[selected_]->loadTexture("res/color_point_sel.png");
    if (eraseMode) {
        eraseMode = false;
        if (eraseMarker) eraseMarker->setVisible(false);
    }
}

void CMake_PNG::OnBtnFill()
{
    if (BlockedByPattern()) return;
    if (selected_ < 0) SelectColor(0);
    fillMode = !fillMode;
    if (fillMarker) fillMarker->setVisible(fillMode);
    if (fillMode) {
        eraseMode = false;
        if (eraseMarker) eraseMarker->setVisible(false);
    }
}

void CMake_PNG::OnBtnEraser()
{
    if (BlockedByPattern()) return;
    eraseMode = !eraseMode;
    if (eraseMarker) eraseMarker->setVisible(eraseMode);
    if (eraseMode) {
        fillMode = false;
        if (fillMarker) fillMarker->setVisible(false);
        SelectColor(-1);
    }
}

void CMake_PNG::OnBtnToggle()
{
    toolbarShown = !toolbarShown;
    toolbarNode->stopAllActions();
    if (toggleButton_) toggleButton_->setScaleY(toolbarShown ? 1.0f : -1.0f);
    toolbarNode->runAction(te::MoveTo::create(0.1f, te::Vec2(0, toolbarShown ? 180.0f : 0.0f)));
}

void CMake_PNG::OnBtnUndo()
{
    if (doc_->Undo()) SyncPattern();
    refreshBtnState();
}

void CMake_PNG::OnBtnRedo()
{
    if (doc_->Redo()) SyncPattern();
    refreshBtnState();
}

void CMake_PNG::refreshBtnState()
{
    if (undoButton) undoButton->setVisible(doc_->CanUndo());
    if (redoButton) redoButton->setVisible(doc_->CanRedo());
}
