#include "photo/core/Fidelity.h"

#include "photo/core/ColourDifference.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace photo {

namespace {

uint32_t Rgb(const uint8_t* p)
{
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

} // namespace

Fidelity MeasureFidelity(const uint8_t* square, const uint8_t* picture, int n)
{
    Fidelity f;
    if (!square || !picture || n < 1) return f;
    std::unordered_map<uint32_t, Lab> labOf;
    auto lab = [&labOf](uint32_t rgb) {
        auto [it, added] = labOf.try_emplace(rgb);
        if (added) it->second = RgbToLab(rgb);
        return it->second;
    };
    double sum = 0.0;
    size_t counted = 0;
    const size_t cells = size_t(n) * size_t(n);
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t* made = &picture[i * 4];
        const uint32_t shown = made[3] == 0 ? 0xFFFFFFu : Rgb(made);
        const Lab shownLab = lab(shown);
        const uint8_t* source = &square[i * 4];
        if (source[3] == 0) continue;
        sum += DeltaE2000(RgbToLab(Rgb(source)), shownLab);
        ++counted;
    }
    f.meanDeltaE = counted ? sum / double(counted) : 0.0;
    std::vector<Lab> colours;
    for (const auto& [rgb, l] : labOf)
        if (rgb != 0xFFFFFFu) colours.push_back(l);
    f.colours = int(colours.size());
    for (size_t x = 0; x < colours.size(); ++x)
        for (size_t y = x + 1; y < colours.size(); ++y)
            if (DeltaE2000(colours[x], colours[y]) < kAlikeDeltaE) ++f.alikePairs;
    return f;
}

} // namespace photo
