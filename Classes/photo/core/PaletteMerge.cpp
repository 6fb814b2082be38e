// A palette holds at most a few dozen colours, so the closest pair is found
// afresh after every merge: the merged colour's wider use changes which of two
// alike colours survives the next merge.
#include "photo/core/PaletteMerge.h"

#include "photo/core/ColourDifference.h"

#include <cstddef>
#include <limits>

namespace photo {

int MergeAlikeColours(std::vector<uint8_t>& indices, const std::vector<uint8_t>& palette)
{
    const size_t count = palette.size() / 4;
    std::vector<size_t> used(count, 0);
    for (uint8_t i : indices)
        if (i < count) ++used[i];
    std::vector<Lab> lab(count);
    for (size_t k = 0; k < count; ++k) {
        const uint8_t* c = &palette[k * 4];
        lab[k] = RgbToLab((uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2]);
    }
    auto live = [&](size_t k) { return used[k] > 0 && palette[k * 4 + 3] != 0; };
    int merged = 0;
    for (;;) {
        double closest = std::numeric_limits<double>::max();
        size_t keep = 0, drop = 0;
        for (size_t x = 0; x < count; ++x) {
            if (!live(x)) continue;
            for (size_t y = x + 1; y < count; ++y) {
                if (!live(y)) continue;
                const double d = DeltaE2000(lab[x], lab[y]);
                if (d < closest) {
                    closest = d;
                    keep = used[y] > used[x] ? y : x;
                    drop = keep == x ? y : x;
                }
            }
        }
        if (closest >= kAlikeDeltaE) break;
        for (uint8_t& i : indices)
            if (i == drop) i = uint8_t(keep);
        used[keep] += used[drop];
        used[drop] = 0;
        ++merged;
    }
    return merged;
}

} // namespace photo
