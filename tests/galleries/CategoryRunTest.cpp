// The category gallery through the real game against the content server, for
// a type the pack holds only part of: every picture in order, no empty cell
// after a fling, a tap opens the picture under it, and the back key leaves
// only what it should.
#include "GalleryRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace e2e;

namespace {

constexpr int kTitleBar = 90, kCell = 320;

// The first listed whole-picture type with pictures both in the pack and
// only on the server whose gallery fits one window of the largest height.
const CatalogueType* MixedType(const Catalogue& c)
{
    for (const CatalogueType& t : c.types) {
        if (t.typeId == 98) continue; // half pictures show a placeholder
        const auto packed = std::count_if(t.pictures.begin(), t.pictures.end(),
                                          [&](int id) { return c.packagedPicture(id); });
        const int rows = int(t.pictures.size() + 1) / 2;
        if (packed > 0 && size_t(packed) < t.pictures.size() && kTitleBar + rows * kCell + 100 <= 8192)
            return &t;
    }
    return nullptr;
}

// How much of picture `index`'s thumbnail the shot shows in its cell, 720
// points wide (two columns, 40-point margin), the grid `scrolled` points up.
double Cell(const te::Image& shot, const te::Image& thumb, int index, float scrolled)
{
    const float x = 40 + (index % 2) * kCell + kCell / 2 - 4;
    const float y = kTitleBar + (index / 2) * kCell + kCell / 2 - 4 - scrolled;
    return Match(shot, thumb, x, y, std::min(290.0f / thumb.width, 290.0f / thumb.height));
}

void Seed(const Sandbox& box)
{
    ASSERT_EQ(
        box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1", "--new-player-stamp", "1"})
            .status,
        0);
}

TEST(CategoryRun, EveryPictureOfTheTypeInOrderAndATapOpensTheOneUnderIt)
{
    Sandbox box;
    Seed(box);
    const Catalogue c = ReadCatalogue(box);
    const CatalogueType* type = MixedType(c);
    ASSERT_NE(type, nullptr);
    const int n = int(type->pictures.size());
    int serverOnly = 0;
    for (int id : type->pictures)
        if (!serverOnly && !c.packaged("thumbnail/" + std::to_string(id) + ".png")) serverOnly = id;
    ServedTree server(BuiltTree());
    // A window tall enough for the whole gallery: every cell in one shot. Such
    // a window draws slowly in software, so the run gets room on a busy machine.
    const int rows = (n + 1) / 2, height = kTitleBar + rows * kCell + 100;
    const std::string more = "@more_" + std::to_string(type->typeId);
    RunResult r = box.game({"--headless", "--window", "720x" + std::to_string(height), "--content-url",
                            server.url(), "--script",
                            box.writeScript("all.txt", "wait 3.5\ntap " + more +
                                                           "\nwait 4\nshot all.png\ntap @type_images/tile_" +
                                                           std::to_string(serverOnly) + "\nwait 0.5\n")
                                .string()},
                           300);
    ASSERT_EQ(r.status, 0) << r.err;
    const te::Image all = LoadImageFile(box.shots() / "all.png");
    for (int i = 0; i < n; ++i)
        EXPECT_GT(Cell(all, Thumbnail(box, type->pictures[size_t(i)]), i, 0), 0.97) << "cell " << i;
    if (n % 2) {
        // The cell after the last is bare.
        EXPECT_TRUE(Near(all.pixel(520, kTitleBar + (n / 2) * kCell + 160), 255, 255, 255, 0));
    }
    EXPECT_EQ(Count(box.hostCalls(), "\"tjStartImage\",\"args\":[" + std::to_string(serverOnly) + "]"), 1);
}

TEST(CategoryRun, AFlingToTheEndLeavesNoEmptyCellAndAGalleryReopenedWhileClosingIsTheOnlyOne)
{
    Sandbox box;
    Seed(box);
    const Catalogue c = ReadCatalogue(box);
    const CatalogueType* type = MixedType(c);
    ASSERT_NE(type, nullptr);
    const int n = int(type->pictures.size()), rows = (n + 1) / 2;
    ServedTree server(BuiltTree());
    const std::string more = "@more_" + std::to_string(type->typeId);
    // Open, fling to the end, look; close and reopen at once, close: the
    // last line finds no gallery left to tap, so the run stops there.
    const std::string script = "wait 3.5\n" + SlowDrag(360, 1000, 0, -600) + "tap " + more +
                               "\nwait 0.5\n"
                               "drag @type_images/type_grid 0 -900 0.1\nwait 0.05\nshot mid.png\nwait 0.05\n"
                               "drag @type_images/type_grid 0 -900 0.1\nwait 0.1\n"
                               "drag @type_images/type_grid 0 -900 0.1\nwait 4\nshot end.png\n"
                               "key back\nwait 0.05\ntap " +
                               more + "\nwait 0.5\nkey back\nwait 0.5\ntap @type_images/back\n";
    RunResult r = box.game({"--headless", "--window", "720x1280", "--content-url", server.url(), "--script",
                            box.writeScript("fling.txt", script).string()},
                           90);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("fling.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("@type_images/back: no such node"), std::string::npos) << r.err;
    // Mid-flight every cell shows at least its frame and placeholder: tiles
    // stand 20 points apart in a column, an empty cell would leave 320.
    const te::Image mid = LoadImageFile(box.shots() / "mid.png");
    for (int column = 0; column < 2; ++column) {
        const int left = 40 + column * kCell;
        EXPECT_LT(WidestBlankRun(mid, {left + 40, kTitleBar, left + kCell - 40, 1180}, false), 60)
            << "column " << column;
    }
    const te::Image end = LoadImageFile(box.shots() / "end.png");
    const float scrolled = float(std::max(1280, kTitleBar + rows * kCell + 100) - 1280);
    int checked = 0;
    for (int i = 0; i < n; ++i) {
        const float y = kTitleBar + (i / 2) * kCell + kCell / 2 - scrolled;
        if (y - 150 < kTitleBar || y + 150 > 1280) continue; // only whole cells
        ++checked;
        EXPECT_GT(Cell(end, Thumbnail(box, type->pictures[size_t(i)]), i, scrolled), 0.97) << "cell " << i;
    }
    EXPECT_GE(checked, 4);
}

} // namespace
