#include "picture/LapseFrames.h"

#include "picture/WorksImage.h"

#include <algorithm>
#include <cmath>

namespace picfile {

std::vector<LapseChange> VisibleChanges(const PictureData& picture, const LapsePlan& plan)
{
    const size_t n = picture.cells.size();
    std::vector<LapseChange> visible;
    if (plan.first.size() != n) return visible;
    std::vector<uint8_t> now = plan.first;
    for (const LapseChange& c : plan.steps) {
        if (c.cell >= n) continue;
        const bool same = WorksColor(picture, c.cell, c.fill) == WorksColor(picture, c.cell, now[c.cell]);
        now[c.cell] = c.fill;
        if (!same) visible.push_back(c);
    }
    return visible;
}

void CellBox::add(int x, int y)
{
    if (empty()) {
        x0 = x1 = x;
        y0 = y1 = y;
        return;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
}

LapseFrames::LapseFrames(const PictureData& picture, const LapsePlan& plan)
    : picture_(picture), width_(picture.width), height_(picture.height), steps_(VisibleChanges(picture, plan))
{
    const size_t n = picture.cells.size();
    rgba_.assign(n * 4, 255);
    if (plan.first.size() != n) return;
    for (size_t i = 0; i < n; ++i) Paint(i, WorksColor(picture, i, plan.first[i]));
}

void LapseFrames::Paint(size_t cell, Rgb c)
{
    uint8_t* p = &rgba_[cell * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

CellBox LapseFrames::AdvanceTo(size_t step)
{
    CellBox box;
    step = std::min(step, steps_.size());
    const size_t w = size_t(std::max(width_, 1));
    for (; at_ < step; ++at_) {
        const LapseChange& c = steps_[at_];
        Paint(c.cell, WorksColor(picture_, c.cell, c.fill));
        box.add(int(c.cell % w), int(c.cell / w));
    }
    return box;
}

size_t LapseFrames::StepAt(double elapsed, double seconds) const
{
    if (seconds <= 0 || elapsed >= seconds) return steps_.size();
    if (elapsed <= 0) return 0;
    return std::min(steps_.size(), size_t(std::floor(double(steps_.size()) * elapsed / seconds)));
}

} // namespace picfile
