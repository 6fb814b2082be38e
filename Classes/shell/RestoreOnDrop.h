// A backup dropped on the window while the game runs. The restore replaces
// every work, so the player is asked first; on yes the open board is saved,
// the host restores the backup and the game starts again on the restored folder.
#pragma once

#include <functional>

// Asks over the game scene; nothing happens when no game scene is shown.
// restore replaces the writable folder and says whether it did (it tells
// the player itself when it could not); only then is the game started again.
void AskToRestoreDroppedBackup(std::function<bool()> restore);
