#include "picture/LapseReplay.h"

namespace picfile {

LapsePlan PlanLapse(const PictureData& picture, const std::vector<uint8_t>& works,
                    const std::vector<LapseChange>& changes)
{
    const size_t n = picture.cells.size();
    LapsePlan plan;
    plan.recordedChanges = int(changes.size());
    // A cell is explained when its last recorded fill (0 when never recorded)
    // is its fill in the works; the others stand as they end from the start,
    // and their records are left out so nothing moves them away from it.
    std::vector<uint8_t> last(n, 0);
    for (const LapseChange& c : changes)
        if (c.cell < n) last[c.cell] = c.fill;
    std::vector<bool> explained(n);
    plan.first.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t final = i < works.size() ? works[i] : 0;
        explained[i] = last[i] == final;
        if (!explained[i]) {
            plan.first[i] = final;
            ++plan.unexplainedCells;
        }
    }
    plan.steps.reserve(changes.size());
    for (const LapseChange& c : changes)
        if (c.cell < n && explained[c.cell]) plan.steps.push_back(c);
    return plan;
}

} // namespace picfile
