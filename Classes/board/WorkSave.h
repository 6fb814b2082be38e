// One save of a work (works data file, time-lapse, works image, the record
// and the database), and the works whose save failed: kept in memory for the
// rest of the run and written again at the next leave, the next save and the
// game's end, so a full disk never costs a visit's fills.
#pragma once

#include "picture/LapseLog.h"
#include "picture/PictureData.h"

#include <cstdint>
#include <string>
#include <vector>

class GameDB;

namespace board {

struct WorkToSave
{
    int imageId = 0;
    bool photo = false;
    picfile::PictureData picture; // cells and palette, for the works image
    std::vector<uint8_t> fills;
    size_t lapseCells = 0;
    std::vector<picfile::LapseChange> lapse;
    int total = 0;  // cells to fill
    int filled = 0; // cells filled right
};

struct SaveResult
{
    bool saved = false;
    bool firstCompleted = false; // this save completed a catalogue picture for the first time
};

// Writes the work into the writable directory and records it in db. A
// failed step stops the save: the record changes only after the works files
// are whole, so what was saved before stays as it was.
SaveResult WriteWork(GameDB& db, const std::string& writable, const WorkToSave& work);

class UnsavedWorks
{
public:
    static UnsavedWorks& Instance();

    // Keeps the work in place of any kept one of the same picture, and tells
    // the player once.
    void Keep(WorkToSave work);
    const WorkToSave* Find(int imageId, bool photo) const;
    void Forget(int imageId, bool photo);
    // Writes every kept work but the one named (whose newer save follows);
    // those written are forgotten. True when nothing else is left unsaved.
    bool Retry(int exceptId = 0, bool exceptPhoto = false);
    size_t Count() const { return works_.size(); }
    // Forgets everything (the writable folder changes).
    void Clear() { works_.clear(); }

private:
    std::vector<WorkToSave> works_;
};

} // namespace board
