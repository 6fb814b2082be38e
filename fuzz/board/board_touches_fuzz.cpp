// Arbitrary touch sequences drive the gesture machine over a small board
// whose taps, long presses and strokes paint the model. After every event the
// board's scale must be finite and inside the pinch range, its position
// finite, and the model's counts must match its fills.
#include "board/logic/BoardGestures.h"
#include "board/logic/BoardModel.h"
#include "board/logic/StrokeCells.h"
#include "tests/board/FakeSurface.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The tests' arithmetic surface, with animations landing at once and the
// painting callbacks wired to a real model.
class Surface : public FakeSurface
{
public:
    Surface() : FakeSurface(6, 5)
    {
        std::vector<uint8_t> cells(30);
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = uint8_t(i % 4);
        model.Load(6, 5, cells, {}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, false);
    }
    void AnimateBoardScale(float t, int tag) override
    {
        FakeSurface::AnimateBoardScale(t, tag);
        Settle();
    }
    void AnimateBoardMove(BoardPoint t, int tag) override
    {
        FakeSurface::AnimateBoardMove(t, tag);
        Settle();
    }
    void OnTap(BoardPoint p) override { Paint(p); }
    void OnPaintAt(BoardPoint p) override { Paint(p); }
    void OnPaintStroke(BoardPoint from, BoardPoint to) override
    {
        std::vector<StrokeCell> cells;
        CellsOnStroke(from, to, cells);
        for (const StrokeCell& c : cells) model.SetTile(c.y, c.x, 1 + (c.x + c.y) % 3);
    }

    void Paint(BoardPoint p)
    {
        model.SetTile(CellIndexOf(p.y), CellIndexOf(p.x), 1 + int(std::fabs(p.x)) % 3);
    }

    void Check() const
    {
        if (!std::isfinite(scale) || scale < 0.5f * frame.minScale - 1e-5f ||
            scale > 1.5f * frame.maxScale + 1e-5f)
            std::abort();
        if (!std::isfinite(position.x) || !std::isfinite(position.y)) std::abort();
        int remain = 0;
        for (int y = 0; y < model.gridRows(); ++y)
            for (int x = 0; x < model.gridCols(); ++x) {
                const int k = model.GetGridColorNum(y, x);
                if (k != 0 && model.GetFillColorNum(y, x) != k) ++remain;
            }
        if (remain != model.GetRemainTotal()) std::abort();
    }

    BoardModel model;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Surface surface;
    BoardGestures gestures(surface);
    // Each event is 4 bytes: kind and id, then x and y in steps of 6 points
    // (from −60 to past the window's far edge), then one more for a second touch.
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const int kind = data[i] & 7;
        const int id = (data[i] >> 3) % 3;
        const GestureTouch t{id, {float(data[i + 1]) * 6 - 60, float(data[i + 2]) * 6 - 60}};
        const GestureTouch other{(id + 1) % 3, {float(data[i + 3]) * 3, float(data[i + 2]) * 5}};
        switch (kind) {
        case 0:
            gestures.Began({t});
            break;
        case 1:
            gestures.Moved({t});
            break;
        case 2:
            gestures.Moved({t, other});
            break;
        case 3:
            gestures.Ended({t});
            break;
        case 4:
            gestures.Began({t, other});
            break;
        case 5:
            gestures.Update(float(data[i + 3]) / 500.0f);
            break;
        case 6:
            gestures.Ended({t, other});
            break;
        default:
            gestures.ClearFingers();
            break;
        }
        surface.Check();
    }
    return 0;
}
