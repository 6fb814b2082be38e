// Text entry through the platform. A field that takes the focus turns text
// input on, giving where it lies in the window so an input method can put its
// candidate list beside it; from then on typed text reaches key listeners as
// EventText (committed words and, with an input method, the word being
// composed), and Backspace arrives as KeyCode::Backspace instead of the back
// key. Keys that type a character then come only as text; the back key
// (Escape), Enter, the arrows and keys held with Ctrl or Alt stay keys.
//
// The backend installs the handler; without one (a test with no backend)
// only the state is kept.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace te {

// windowArea: the field, in window points from the top-left.
using TextInputHandler = std::function<void(bool on, const Rect& windowArea)>;

void startTextInput(const Rect& windowArea);
void stopTextInput();
bool isTextInputActive();
// The handler hears every start and stop; null removes it (the state stays).
void setTextInputHandler(TextInputHandler handler);

} // namespace te
