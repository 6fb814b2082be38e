// The grid at small and large windows: a row of window pixels across the
// board finds a line at every cell boundary and none in the middle of a cell.
// The shots are kept under the build's output for people to look at.
#include "PanelRig.h"

#include "board/GridLines.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

int Difference(te::Color4B a, te::Color4B b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Probe
{
    int boundariesSeen = 0, boundaries = 0, markedMiddles = 0;
};

// Walks the window row a fifth of a cell above the bottom of board row `row`
// (clear of the numbers) over the boundaries first … last. A boundary shows
// when a pixel within two of it differs from the middle of the cell to its
// left (the white board, or the preview showing through); the middles of
// neighbouring cells must agree, or the row is crossing something else.
Probe ProbeRow(PanelRig& rig, int row, int first, int last)
{
    Probe probe;
    const float y = (float(row) + 0.2f) * kCellSize;
    auto pixelAt = [&](float bx, int dx) {
        const te::Vec2 at = rig.WindowOf(te::Vec2(bx, y));
        return rig.session.pixel(int(at.x) + dx, int(at.y));
    };
    for (int i = first; i <= last; ++i) {
        const te::Color4B middle = pixelAt((float(i) - 0.5f) * kCellSize, 0);
        int most = 0;
        for (int dx = -2; dx <= 2; ++dx)
            most = std::max(most, Difference(pixelAt(float(i) * kCellSize, dx), middle));
        ++probe.boundaries;
        probe.boundariesSeen += most >= 6;
        probe.markedMiddles += Difference(pixelAt((float(i) + 0.5f) * kCellSize, 0), middle) >= 6;
    }
    return probe;
}

void KeepShot(PanelRig& rig, const std::string& name)
{
    const std::string dir = std::string(TINTABEL_OUT_DIR) + "/board_shots/";
    std::filesystem::create_directories(dir);
    rig.session.saveScreenshot(dir + name);
}

const struct Window
{
    int w, h;
} kWindows[] = {{480, 800}, {720, 1280}, {1536, 2048}};

TEST(BoardGrid, HalfPictureRightHalfShowsEveryBoundaryAtRest)
{
    for (const Window win : kWindows) {
        const std::string size = std::to_string(win.w) + "x" + std::to_string(win.h);
        SCOPED_TRACE(size);
        BoardFixture fx;
        FixturePicture p = OneColourPicture(70, 24, 24);
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                p.cells[size_t(r * 24 + c)] = uint8_t(1 + (r / 4 + std::min(c, 23 - c) / 4) % 3);
        p.palette = {0xd03030, 0x30a040, 0x3050d0};
        p.half = true;
        fx.Add(p);
        PanelRig rig(fx, 70, false, win.w, win.h);
        ASSERT_TRUE(rig.panel->IsLoaded());
        rig.Frames(2);
        KeepShot(rig, "grid_half_" + size + ".png");
        // Rows clear of the top bar and the tool bar, which reach over the board's edge rows.
        for (int row : {3, 11, 20}) {
            const Probe probe = ProbeRow(rig, row, 13, 23);
            EXPECT_EQ(probe.boundariesSeen, probe.boundaries) << "row " << row;
            EXPECT_EQ(probe.markedMiddles, 0) << "row " << row;
        }
    }
}

TEST(BoardGrid, OrdinaryPictureShowsEveryBoundaryWhereverTheGridShows)
{
    struct Case
    {
        const char* name;
        bool preview;
        float where; // 0: the fit; else the share of the way from fading in to fully shown
    } cases[] = {
        {"zoomed just past fully shown", true, 1.02f},
        {"half faded in over the preview", true, 0.5f},
        {"no preview, at the fit", false, 0},
    };
    for (const Window win : kWindows)
        for (const Case& c : cases) {
            const std::string size = std::to_string(win.w) + "x" + std::to_string(win.h);
            SCOPED_TRACE(size + " " + c.name);
            BoardFixture fx;
            FixturePicture p = OneColourPicture(71, 40, 40);
            p.preview = c.preview;
            fx.Add(p);
            PanelRig rig(fx, 71, false, win.w, win.h);
            ASSERT_TRUE(rig.panel->IsLoaded());
            const float lo = 1.2f * rig.panel->GetMinScale(), hi = 0.45f * rig.panel->GetMaxScale();
            const float s = c.where == 0  ? rig.panel->GetMinScale()
                            : c.where > 1 ? hi * c.where
                                          : lo + c.where * (hi - lo);
            rig.panel->GetBoardNode()->setScale(s);
            rig.panel->OnScaling(s);
            rig.Frames(2);
            if (c.where != 0.5f)
                KeepShot(rig, std::string("grid_") + (c.preview ? "zoomed_" : "fit_") + size + ".png");
            ASSERT_TRUE(rig.panel->GetGridLayer()->isVisible());
            // The boundaries inside the window, on a row near the middle.
            const te::Vec2 origin = rig.WindowOf(te::Vec2(0, 0));
            const float cell = rig.WindowOf(te::Vec2(kCellSize, 0)).x - origin.x;
            const int first = std::max(1, int(std::ceil((4 + cell / 2 - origin.x) / cell)));
            const int last = std::min(39, int(std::floor((float(win.w) - 4 - cell / 2 - origin.x) / cell)));
            ASSERT_GT(last - first, 8);
            const Probe probe = ProbeRow(rig, 20, first, last);
            EXPECT_EQ(probe.boundariesSeen, probe.boundaries);
            EXPECT_EQ(probe.markedMiddles, 0);
        }
}

TEST(BoardGrid, LinesAreAtLeastOneWindowPixelAndOneRunPerStraightEdge)
{
    std::vector<bool> marked(4 * 3, true);
    marked[1 + 4 * 1] = false; // a hole in the middle row leaves its edges to the neighbours
    GridLines* lines = GridLines::create(marked, 4, 3, te::Color4B(200, 210, 218, 255), 2);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->PixelWidth(0.01f), 1);
    EXPECT_EQ(lines->PixelWidth(0.2f), 1);
    EXPECT_EQ(lines->PixelWidth(1.0f), 2);
    EXPECT_EQ(lines->PixelWidth(3.1f), 6);
    // 5 vertical boundaries, each one run; 4 horizontal, each one run: the hole's
    // four edges are all shared with numbered neighbours.
    EXPECT_EQ(lines->RunCount(), 9u);
    const size_t quads =
        lines->BuildQuads(te::AffineTransform::scaling(0.1f, -0.1f), te::Rect(-100, -100, 200, 200));
    EXPECT_EQ(quads, 9u);
    for (size_t q = 0; q < quads; ++q) {
        const SDL_Vertex* v = &lines->Quads()[q * 4];
        EXPECT_GE(std::fabs(v[1].position.x - v[0].position.x), 1.0f);
        EXPECT_GE(std::fabs(v[3].position.y - v[0].position.y), 1.0f);
        EXPECT_EQ(v[0].position.x, std::round(v[0].position.x));
    }
    // Made outside a rig: the pool and the texture cache let go here, so a lone run leaves no leak.
    te::AutoreleasePool::instance().drain();
    te::TextureCache::instance().removeAllTextures();
}

} // namespace
