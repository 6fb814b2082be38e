// Which thread is the game's main thread. Host threads must never touch the
// scene graph; the scene code asserts it in debug builds.
#pragma once

#include <cassert>

// Called once by start-up on the thread that runs the frame loop.
void NoteMainThread();
// True on the noted thread, and before any thread was noted.
bool OnMainThread();

#define TINTABEL_ASSERT_MAIN_THREAD() assert(OnMainThread() && "scene code called off the main thread")
