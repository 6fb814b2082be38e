// Tells the player, once, of a damaged progress file found at start: what was
// recovered and where the damaged file was kept.
#pragma once

// Shows one message box per damaged "game.dat" or "photos.data" the player
// database found when it read them (the photo list is read for this).
void ShowDamageNotices();
