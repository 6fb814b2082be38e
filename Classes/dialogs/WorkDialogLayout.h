// The layout the two work dialogs share ("res/draw_confirm.csb"): the catalogue
// work's dialog and the photo work's dialog show the same card with the same
// five buttons and differ only in what the buttons do.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace te {
class Node;
}
class DialogBase;
class DialogLayout;

extern const char* const kWorkDialogLayout;

struct WorkDialogActions
{
    std::function<void()> close, share, reset, remove, draw;
};

// Adds the loaded layout's root to the dialog at `centre`, writes its
// "continue" text and binds the five buttons; false when the layout did not load.
bool AddWorkDialogLayout(DialogBase& dialog, const DialogLayout& layout, te::Vec2 centre,
                         const WorkDialogActions& on);
