#include "board/logic/AreaWalk.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Frame
{
    int key;
    int next; // index of the neighbour to try next, 0..3
};

} // namespace

void CollectArea(const BoardModel& model, int y, int x, int colorNum, std::vector<int>& cells)
{
    const int w = model.gridCols();
    const int h = model.gridRows();
    if (colorNum < 1 || model.GetGridColorNum(y, x) != colorNum) return;
    // The walk keeps an explicit stack, so an area as large as the picture
    // cannot overflow the call stack; the bitmap keeps the membership test
    // constant-time where searching cells would be quadratic.
    std::vector<uint8_t> visited(size_t(w) * size_t(h), 0);
    for (int key : cells)
        if (key >= 0 && key < w * h) visited[key] = 1;
    const int start = x + w * y;
    if (visited[start]) return;
    std::vector<Frame> stack;
    visited[start] = 1;
    cells.push_back(start);
    stack.push_back({start, 0});
    static const int dx[4] = {-1, 0, 1, 0};
    static const int dy[4] = {0, 1, 0, -1};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        const int dir = top.next++;
        const int cx = top.key % w + dx[dir];
        const int cy = top.key / w + dy[dir];
        if (model.GetGridColorNum(cy, cx) != colorNum) continue;
        const int key = cx + w * cy;
        if (visited[key]) continue;
        visited[key] = 1;
        cells.push_back(key);
        stack.push_back({key, 0}); // may move storage: top is not used after this
    }
}
