#include "board/logic/StrokeCells.h"

#include <cmath>
#include <limits>

void CellsOnStroke(BoardPoint from, BoardPoint to, std::vector<StrokeCell>& out)
{
    out.clear();
    // Odd input far outside any board is pinned, which keeps the walk short.
    auto pin = [](float v) { return std::fmax(-65536.0, std::fmin(65536.0, v / double(kCellSize))); };
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return;
    const double x0 = pin(from.x), y0 = pin(from.y), x1 = pin(to.x), y1 = pin(to.y);
    int cx = int(std::floor(x0)), cy = int(std::floor(y0));
    const int ex = int(std::floor(x1)), ey = int(std::floor(y1));
    const double dx = x1 - x0, dy = y1 - y0;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const double inf = std::numeric_limits<double>::infinity();
    // Distance along the stroke (0..1) to the next vertical and horizontal cell edge.
    const double stepX = dx != 0 ? std::fabs(1.0 / dx) : inf;
    const double stepY = dy != 0 ? std::fabs(1.0 / dy) : inf;
    double nextX = dx > 0 ? (cx + 1 - x0) * stepX : dx < 0 ? (x0 - cx) * stepX : inf;
    double nextY = dy > 0 ? (cy + 1 - y0) * stepY : dy < 0 ? (y0 - cy) * stepY : inf;
    // Bounded by the cells between the ends, so rounding can never loop forever.
    const long limit = long(std::abs(ex - cx)) + long(std::abs(ey - cy));
    for (long n = 0; n < limit && (cx != ex || cy != ey); ++n) {
        if (nextX <= nextY && cx != ex) {
            cx += sx;
            nextX += stepX;
        } else if (cy != ey) {
            cy += sy;
            nextY += stepY;
        } else {
            cx += sx;
            nextX += stepX;
        }
        out.push_back({cx, cy});
    }
}
