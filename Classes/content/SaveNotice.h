// The one notice of a save that could not be written (a full disk, most
// often): shown once, and again only after a save has succeeded since.
#pragma once

namespace zbUtil {

// Tells the player, in their language, that the disk is full, that the work
// is kept while the game runs and that some space should be freed; nothing
// when already told since the last successful save.
void TellSaveFailed();
// A save went through: the next failure is told again.
void NoteSaveSucceeded();

} // namespace zbUtil
