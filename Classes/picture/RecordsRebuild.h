// Gives back the database records that the player's own files prove, after
// "game.dat" or "photos.data" was found damaged at start: the works folder
// and the photo folders are the truth of a work, the records only follow.
#pragma once

#include <string>

class GameDB;

namespace picfile {

// When the database recovered "game.dat": every works data file whose length
// is its picture's cell count gets its record back (filled count from the
// file, completed when full), the records with a works file first, newest
// file first. A record read from the copy kept at the save before keeps its
// completions and stays where no works file speaks for it. Answers how many
// records the files gave back or changed; the caller saves.
int RebuildWorksRecords(GameDB& db, const std::string& writable);

// When the database recovered "photos.data": every photo picture (a picture
// data file) and every editor drawing (a PNG alone) in the photo images
// folder with an id in the photo range gets its record back, filled count
// from its works file when that has the picture's length; newest first.
int RebuildPhotoRecords(GameDB& db, const std::string& writable);

// As the start runs them: a photo record without its picture on disk counts
// as damage to "photos.data"; then the rebuilds, only for a file the
// database recovered, saving what changed. A player with rebuilt works has
// seen the tutorial.
void RebuildDamagedRecords(GameDB& db, const std::string& writable);

} // namespace picfile
