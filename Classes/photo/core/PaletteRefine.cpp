// The quantiser judges colour by its own weighting; the player and the
// fidelity figure judge it by CIEDE2000. A few rounds of assignment and means
// close most of that gap. CIEDE2000 is dear, so each cell first keeps the few
// candidates nearest by plain L*a*b* distance and only those are weighed.
#include "photo/core/PaletteRefine.h"

#include "photo/core/ColourDifference.h"
#include "photo/core/LinearLight.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <unordered_map>

namespace photo {

namespace {

constexpr int kCandidates = 3;

uint32_t Rgb(const uint8_t* p)
{
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool IsWhite(const uint8_t* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

double LabDistance2(const Lab& x, const Lab& y)
{
    const double l = x.L - y.L, a = x.a - y.a, b = x.b - y.b;
    return l * l + a * a + b * b;
}

// The entry among `live` that looks closest to `cell`.
size_t Closest(const Lab& cell, const std::vector<size_t>& live, const std::vector<Lab>& lab)
{
    std::array<std::pair<double, size_t>, kCandidates> near;
    near.fill({std::numeric_limits<double>::max(), live.front()});
    for (size_t k : live) {
        const double d = LabDistance2(cell, lab[k]);
        if (d < near.back().first) {
            near.back() = {d, k};
            std::sort(near.begin(), near.end());
        }
    }
    size_t best = near.front().second;
    double bestDelta = std::numeric_limits<double>::max();
    for (const auto& [distance, k] : near) {
        if (distance == std::numeric_limits<double>::max()) break;
        const double d = DeltaE2000(cell, lab[k]);
        if (d < bestDelta) bestDelta = d, best = k;
    }
    return best;
}

} // namespace

void RefinePalette(const uint8_t* square, int n, std::vector<uint8_t>& indices, std::vector<uint8_t>& palette,
                   int rounds)
{
    const size_t cells = size_t(n) * size_t(n), entries = palette.size() / 4;
    if (!square || indices.size() != cells || entries == 0) return;
    std::unordered_map<uint32_t, Lab> cellLab;
    for (size_t i = 0; i < cells; ++i)
        if (square[i * 4 + 3] != 0) cellLab.try_emplace(Rgb(&square[i * 4]), Lab{});
    for (auto& [rgb, lab] : cellLab) lab = RgbToLab(rgb);

    std::vector<Lab> lab(entries);
    for (int round = 0; round < rounds; ++round) {
        std::vector<bool> used(entries, false);
        for (uint8_t i : indices)
            if (i < entries) used[i] = true;
        std::vector<size_t> live;
        for (size_t k = 0; k < entries; ++k)
            if (used[k] && palette[k * 4 + 3] != 0) {
                live.push_back(k);
                lab[k] = RgbToLab(Rgb(&palette[k * 4]));
            }
        if (live.empty()) return;
        for (size_t i = 0; i < cells; ++i) {
            if (square[i * 4 + 3] == 0 || indices[i] >= entries || palette[indices[i] * 4 + 3] == 0) continue;
            indices[i] = uint8_t(Closest(cellLab.at(Rgb(&square[i * 4])), live, lab));
        }
        std::vector<std::array<double, 4>> sums(entries, {0, 0, 0, 0});
        for (size_t i = 0; i < cells; ++i) {
            const uint8_t* p = &square[i * 4];
            if (p[3] == 0 || indices[i] >= entries) continue;
            auto& s = sums[indices[i]];
            for (int c = 0; c < 3; ++c) s[size_t(c)] += SrgbToLinear(p[c]);
            s[3] += 1.0;
        }
        for (size_t k : live) {
            uint8_t* c = &palette[k * 4];
            if (IsWhite(c) || sums[k][3] == 0.0) continue;
            for (int ch = 0; ch < 3; ++ch) c[ch] = LinearToSrgb(float(sums[k][size_t(ch)] / sums[k][3]));
        }
    }
}

} // namespace photo
