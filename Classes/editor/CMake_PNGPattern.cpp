// Patterns: picking one, the floating overlay, the stamp, and restoring it from the history.
#include "editor/CMake_PNG.h"

#include "editor/CDrawPNGLoad.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

#include <cmath>

void CMake_PNG::OnPatternButton(int number)
{
    if (BlockedByPattern()) return;
    if (number < 1 || number > int(patternFiles_.size())) return;
    if (addLoadPng(patternFiles_[number - 1])) {
        doc_->Commit();
        refreshBtnState();
    }
}

bool CMake_PNG::addLoadPng(const std::string& file)
{
    if (stampOverlay) return false;
    CDrawPNGLoad* overlay = CDrawPNGLoad::create(file, std::floor(win_.x / 100));
    if (!overlay) {
        // Nothing floats and no step is pushed: the strip stays usable.
        te::logLine("editor: pattern %s did not load", file.c_str());
        return false;
    }
    overlay->setName("floating");
    stampOverlay = overlay;
    canvasNode->addChild(overlay, 11);
    if (stampOkButton) stampOkButton->setVisible(true);
    overlay->setPos(std::floor(win_.x / 2) - canvasNode->getPositionX(),
                    float(canvasHomeY) - canvasNode->getPositionY());
    doc_->SetPattern(PatternState{file, overlay->getPositionX(), overlay->getPositionY()});
    return true;
}

void CMake_PNG::RemoveOverlay()
{
    if (stampOverlay) stampOverlay->removeFromParent();
    stampOverlay = nullptr;
    if (stampOkButton) stampOkButton->setVisible(false);
}

void CMake_PNG::OnBtnStamp()
{
    if (!stampOverlay) return;
    // First the pattern where it was stamped (undo brings it back there), then the cells.
    doc_->SetPattern(
        PatternState{stampOverlay->File(), stampOverlay->getPositionX(), stampOverlay->getPositionY()});
    doc_->Commit();
    const CellXY at =
        PatternStampCell(CanvasPoint{stampOverlay->getPositionX(), stampOverlay->getPositionY()},
                         int(std::floor(win_.x / 100)));
    doc_->PushImage(stampOverlay->Image(), at.x, at.y);
    RemoveOverlay();
    doc_->SetPattern(PatternState{});
    doc_->Commit();
    refreshBtnState();
}

void CMake_PNG::SyncPattern()
{
    const PatternState& p = doc_->Pattern();
    if (!p.Floats()) {
        RemoveOverlay();
        return;
    }
    if (stampOverlay && stampOverlay->File() != p.file) RemoveOverlay();
    if (!stampOverlay) {
        const PatternState keep = p;
        if (!addLoadPng(keep.file)) return;
        doc_->SetPattern(keep);
    }
    // Exactly where it was recorded, not snapped again.
    stampOverlay->setPosition(p.x, p.y);
    if (stampOkButton) stampOkButton->setVisible(true);
}
