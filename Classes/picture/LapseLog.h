// The fill changes of one work as the board records them, bounded: once the
// log holds more than kLapseRecordsPerCell changes per cell it keeps only
// each cell's last change, in the order those last changes were made.
#pragma once

#include "picture/LapseFile.h"

#include <cstddef>
#include <vector>

namespace picfile {

class LapseLog
{
public:
    // Starts over for a picture of cellCount cells with what an earlier
    // visit recorded (compacted at once if it is over the bound).
    void Reset(size_t cellCount, std::vector<LapseChange> earlier = {});
    void Record(uint32_t cell, uint8_t fill);
    const std::vector<LapseChange>& Changes() const { return changes_; }
    size_t CellCount() const { return cellCount_; }

private:
    void Compact();

    size_t cellCount_ = 0;
    std::vector<LapseChange> changes_;
};

// Each cell's last change, in the order of those last changes.
std::vector<LapseChange> CompactChanges(const std::vector<LapseChange>& changes, size_t cellCount);

} // namespace picfile
