// Patterns on the drawing: picking one and stamping it, each a step of the history.
#include "editor/CMake_PNG.h"

void CMake_PNG::OnPatternButton(int number)
{
    if (BlockedByPattern()) return;
    if (patterns_->Pick(number)) {
        doc_->Commit();
        refreshBtnState();
    }
}

void CMake_PNG::OnBtnStamp()
{
    if (!patterns_->Floating()) return;
    patterns_->Stamp();
    refreshBtnState();
}
