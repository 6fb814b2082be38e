// A work's replay drawn frame by frame, as its time-lapse GIF plays it: the
// plan's first frame, then the changes the works image shows, in order. After
// the last one the pixels are the works image's. Moving on costs the changes
// applied, whatever the picture's size.
#pragma once

#include "picture/LapseReplay.h"
#include "picture/PictureData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picfile {

// The plan's changes the works image shows: a wrong fill looks like no fill,
// so a change that leaves its cell's colour as it was is left out.
std::vector<LapseChange> VisibleChanges(const PictureData& picture, const LapsePlan& plan);

// Cells, inclusive; empty when x1 < x0.
struct CellBox
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    void add(int x, int y);
};

class LapseFrames
{
public:
    LapseFrames(const PictureData& picture, const LapsePlan& plan);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t StepCount() const { return steps_.size(); }
    size_t Step() const { return at_; }
    // Shows the first `step` visible changes (at most StepCount; never back).
    // Answers the box of the cells whose pixel changed.
    CellBox AdvanceTo(size_t step);
    // The step shown at `elapsed` of a replay lasting `seconds`.
    size_t StepAt(double elapsed, double seconds) const;
    // W × H RGBA pixels, rows from the top.
    const std::vector<uint8_t>& Rgba() const { return rgba_; }

private:
    void Paint(size_t cell, Rgb c);

    const PictureData& picture_;
    int width_ = 0, height_ = 0;
    std::vector<LapseChange> steps_;
    std::vector<uint8_t> rgba_;
    size_t at_ = 0;
};

} // namespace picfile
