// Whether an opened work's files and its database record have drifted apart,
// as a kill between the three writes of a save leaves them. The works data
// file is the truth of a work; the works image and the record follow it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameDB;

namespace board {

struct WorkOnDisk
{
    int imageId = 0;
    bool photo = false;
    std::string dataPath;  // the works data file
    std::string imagePath; // the works image
};

// True when the record disagrees with the fills read from the works data file
// (filled count, or the total of a catalogue picture), or when the works image
// is missing or older than the works data file. A picture with neither a works
// file nor a record agrees; a photo picture without a record has nothing to mend.
bool WorkNeedsMending(GameDB& db, const WorkOnDisk& work, const std::vector<uint8_t>& cells,
                      const std::vector<uint8_t>& fills);

} // namespace board
