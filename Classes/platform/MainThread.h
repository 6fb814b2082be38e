// Which thread is the game's main thread. Host threads must never touch the
// scene graph; the scene code checks it at its entries.
#pragma once

#include "engine/core/Check.h"

// Called once by start-up on the thread that runs the frame loop.
void NoteMainThread();
// True on the noted thread, and before any thread was noted.
bool OnMainThread();

#define TINTABEL_ASSERT_MAIN_THREAD() TE_CHECK_MSG(OnMainThread(), "scene code called off the main thread")
