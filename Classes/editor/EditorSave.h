// Saving a drawing as an editor picture, whole or not at all.
//
// A new picture is committed by the photo list's save, a reopened one by the
// rename of its PNG: a kill at any moment leaves the old picture or the new
// one. A PNG without a record is harmless (its id stays free); a record
// without its PNG never happens.
#pragma once

#include "editor/logic/ImageBuffer.h"

#include <functional>
#include <string>

class GameDB;

enum class SaveStep {
    StaleFilesRemoved, // a new id's leftovers are gone
    PngWritten,        // the PNG is in place (renamed over the old one)
    RecordAdded,       // the list in memory holds the record first
    ListSaved,         // "photos.data" is written
};

enum class SaveOutcome {
    Saved,
    Empty,       // nothing drawn: nothing written
    Full,        // a new picture while every id is taken
    WriteFailed, // the PNG could not be written; nothing changed
    ListFailed,  // a new picture's list could not be saved; its PNG and record are taken back
    Interrupted, // stopped by the test's hook, as a kill would
};

struct SaveResult
{
    SaveOutcome outcome = SaveOutcome::Empty;
    int id = 0;
};

struct SaveRequest
{
    std::string writable; // the writable directory, ending in a separator
    int editingId = 0;    // 0 for a new picture
    ImageBuffer rgb;      // the export square on white, 3 channels
    // Answers true to stop right after a step, leaving the files as a kill would.
    std::function<bool(SaveStep)> stopAfter;
};

SaveResult SaveEditorPicture(GameDB& db, const SaveRequest& request);
