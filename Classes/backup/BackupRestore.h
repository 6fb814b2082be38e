// Bringing a backup back: one function for the tool and the game.
//
// The archive is read whole into a new folder beside the writable folder and
// checked before anything of the player's is touched. Any of these refuses
// the whole file and changes nothing: "manifest.json" missing or not first,
// an entry the manifest does not list or a listed file missing, a size or
// hash mismatch, an entry that inflates past its declared size, a path that
// is absolute, holds "..", a backslash or lies outside the player's folders,
// a link or device entry, more than 100,000 entries or more than 1 GiB in
// all, and a database file the game's own readers reject.
//
// A checked folder is swapped in with one atomic exchange of names, and the
// replaced folder is kept beside it as "tintabel-before-restore-YYYYMMDD-HHMMSS"
// (unless it held nothing, as a folder made for the restore holds nothing):
// a kill at any moment leaves the old folder or the new one in place, whole.
// The folder's lock is held throughout, so a game running on it refuses.
#pragma once

#include "backup/BackupExport.h"

#include <functional>
#include <string>
#include <vector>

class WritableLock;

namespace backup {

struct Refusal
{
    std::string entry;  // the entry or file at fault ("" for the archive as a whole)
    std::string reason; // why
    std::string Line() const { return entry.empty() ? reason : entry + ": " + reason; }
};

struct RestoreResult
{
    BackupFigures figures;
    std::string keptAs; // where the replaced folder now is; empty when it held nothing and is gone
    int works = 0;      // works of catalogue pictures
    int pictures = 0;   // photo pictures and drawings
};

// Restores ZIP into DIR (created when missing). lock: the caller's lock on
// DIR when it holds one (a running game), else an empty lock this takes. On
// success lock holds DIR's lock again (the restored folder's). False with
// the refusal when the file is refused or the swap fails.
bool RestoreBackup(const std::string& zip, const std::string& dir, WritableLock& lock, RestoreResult& result,
                   Refusal& refusal);

// What a restore killed part way left beside DIR, settled by a caller that
// holds DIR's lock: a restored folder already swapped in is finished (the
// replaced one gets its visible "tintabel-before-restore-…" name); a restore
// not yet swapped in is undone (its folder removed). No hidden folder of a
// restore into DIR remains; one of an older game that names no target is
// removed when empty and otherwise kept under the visible name. Answers a
// line per folder settled, for the log.
std::vector<std::string> SettleInterruptedRestore(const std::string& dir);

// The steps of a restore, for tests that stop one part way as a kill would.
enum class RestoreStep { FolderMade, FileWritten, Checked, Swapped, KeptAside };
void SetRestoreStepHook(std::function<void(RestoreStep)> hook);

} // namespace backup
