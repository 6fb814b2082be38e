// The quantiser judges colour by its own weighting; the player and the
// fidelity figure judge it by CIEDE2000. A few rounds of assignment and means
// close most of that gap. CIEDE2000 is dear, so each cell first keeps the few
// candidates nearest by plain L*a*b* distance and only those are weighed.
#include "photo/core/PaletteRefine.h"

#include "photo/core/ColourDifference.h"
#include "photo/core/LinearLight.h"

#include <algorithm>
#include <array>
#include <cmath>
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

int AddColoursWhereWorst(const uint8_t* square, int n, std::vector<uint8_t>& indices,
                         std::vector<uint8_t>& palette, int places)
{
    const size_t cells = size_t(n) * size_t(n);
    if (!square || indices.size() != cells || palette.empty()) return 0;
    std::vector<Lab> lab;
    for (size_t k = 0; k < palette.size() / 4; ++k) lab.push_back(RgbToLab(Rgb(&palette[k * 4])));
    std::vector<Lab> cellLab(cells);
    std::vector<double> error(cells, -1.0); // -1: not a cell of this pass
    std::vector<size_t> used(lab.size(), 0);
    for (size_t i = 0; i < cells; ++i) {
        if (square[i * 4 + 3] == 0 || indices[i] >= lab.size() || palette[indices[i] * 4 + 3] == 0) continue;
        cellLab[i] = RgbToLab(Rgb(&square[i * 4]));
        error[i] = DeltaE2000(cellLab[i], lab[indices[i]]);
        ++used[indices[i]];
    }
    std::vector<size_t> order;
    for (size_t i = 0; i < cells; ++i)
        if (error[i] >= 0) order.push_back(i);
    int added = 0;
    while (added < places && lab.size() < 256) {
        std::sort(order.begin(), order.end(), [&error](size_t x, size_t y) { return error[x] > error[y]; });
        size_t chosen = cells;
        for (size_t i : order) {
            // A cell within the alike distance of its colour cannot have a
            // colour of its own without making an alike pair.
            if (error[i] < kAlikeDeltaE) break;
            bool alike = false;
            for (size_t k = 0; k < lab.size() && !alike; ++k)
                alike = used[k] > 0 && palette[k * 4 + 3] != 0 &&
                        LabDistance2(cellLab[i], lab[k]) < 4.0 * kAlikeDeltaE * kAlikeDeltaE &&
                        DeltaE2000(cellLab[i], lab[k]) < kAlikeDeltaE;
            if (!alike) {
                chosen = i;
                break;
            }
        }
        if (chosen == cells) break;
        const size_t k = lab.size();
        const uint8_t* c = &square[chosen * 4];
        palette.insert(palette.end(), {c[0], c[1], c[2], 255});
        lab.push_back(cellLab[chosen]);
        used.push_back(0);
        for (size_t i : order) {
            // Plain L*a*b* distance rules out most cells before CIEDE2000 is
            // weighed; it is rarely below CIEDE2000 and never far below.
            if (std::sqrt(LabDistance2(cellLab[i], lab[k])) > 2.0 * error[i]) continue;
            const double d = DeltaE2000(cellLab[i], lab[k]);
            if (d < error[i]) {
                --used[indices[i]];
                indices[i] = uint8_t(k);
                error[i] = d;
                ++used[k];
            }
        }
        ++added;
    }
    return added;
}

} // namespace photo
