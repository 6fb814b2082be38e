// What the desktop's window manager really did with the game's window.
#pragma once

// True when the game's window is minimised or hidden right now. A window
// being mapped reports "hidden" and "shown" in one burst; only the state
// after the burst says whether the game went to the background.
bool GameWindowIsAway();
