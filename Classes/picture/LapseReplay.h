// Replaying a work from its picture, its works data file and its time-lapse:
// the first frame holds every cell whose final fill the recording does not
// explain (works begun before recording, a dropped file), then the recorded
// changes of the other cells follow in order, ending exactly at the works.
#pragma once

#include "picture/LapseFile.h"
#include "picture/PictureData.h"

#include <cstdint>
#include <vector>

namespace picfile {

struct LapsePlan
{
    std::vector<uint8_t> first;     // fills of the first frame
    std::vector<LapseChange> steps; // applied after it, in order
    int recordedChanges = 0;        // records in the time-lapse
    int unexplainedCells = 0;       // cells shown whole from the first frame
};

// works holds W * H fills (as ReadWorks gives them).
LapsePlan PlanLapse(const PictureData& picture, const std::vector<uint8_t>& works,
                    const std::vector<LapseChange>& changes);

} // namespace picfile
