/*
 * Keeps the change list bounded by dropping changes that a later one to the same cell replaces.
 * Compaction leaves at most one record per cell, so it runs again only after many more recordings.
 */
#include "picture/LapseLog.h"

namespace picfile {

std::vector<LapseChange> CompactChanges(const std::vector<LapseChange>& changes, size_t cellCount)
{
    // Walking backwards, the first change met for a cell is its last.
    std::vector<bool> seen(cellCount, false);
    std::vector<LapseChange> kept;
    for (size_t i = changes.size(); i-- > 0;) {
        const LapseChange& c = changes[i];
        if (c.cell >= cellCount || seen[c.cell]) continue;
        seen[c.cell] = true;
        kept.push_back(c);
    }
    // Reversed back to oldest first: (5,1), (7,2), (5,3) as cell and fill becomes (7,2), (5,3).
    return std::vector<LapseChange>(kept.rbegin(), kept.rend());
}

void LapseLog::Reset(size_t cellCount, std::vector<LapseChange> earlier)
{
    cellCount_ = cellCount;
    changes_ = std::move(earlier);
    if (changes_.size() > kLapseRecordsPerCell * cellCount_) Compact();
}

void LapseLog::Record(uint32_t cell, uint8_t fill)
{
    if (cell >= cellCount_) return;
    changes_.push_back({cell, fill});
    if (changes_.size() > kLapseRecordsPerCell * cellCount_) Compact();
}

void LapseLog::Compact()
{
    changes_ = CompactChanges(changes_, cellCount_);
}

} // namespace picfile
