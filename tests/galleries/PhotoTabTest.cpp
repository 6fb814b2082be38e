// The make tab's list of photo pictures on a headless 720 × 1280 engine: a
// fling never shows an empty cell, and the pictures follow once it settles.
#include "HomeRig.h"

#include "content/GameDB.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TileGrid.h"
#include "photo/PhotoPanel.h"
#include "picture/PicturePaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace hometest;
constexpr int kTall = 1280;
constexpr int kPhotos = 40;

// The most rows of pure white one under the other in a box of the frame
// (window pixels, from the top-left): a cell with nothing drawn is a run of its height.
int WidestBlankRun(const te::Image& frame, int x0, int y0, int x1, int y1)
{
    int widest = 0, run = 0;
    for (int y = y0; y < y1; ++y) {
        bool white = true;
        for (int x = x0; x < x1 && white; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
        run = white ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

TEST(PhotoTab, AFlingShowsAFrameInEveryCellAndThePicturesFollow)
{
    HomeRig rig(StandardCatalogue(), false, nullptr, kTall);
    GameDB* db = GameDB::GetInstance();
    const std::string images = picfile::PhotoImagesDir(rig.writable.string() + "/");
    fs::create_directories(images);
    te::Image photo;
    photo.width = photo.height = 8;
    photo.rgba.assign(size_t(8 * 8 * 4), 255);
    for (size_t i = 0; i < photo.rgba.size(); i += 4) photo.rgba[i + 1] = photo.rgba[i + 2] = 40;
    for (int id = 2000; id < 2000 + kPhotos; ++id) {
        db->AddPhoto(id, 64);
        ASSERT_TRUE(
            te::savePngFile(picfile::PreviewImageName(id, true, rig.writable.string() + "/"), photo, true));
    }
    PhotoPanel* panel = PhotoPanel::create(&rig.host.navigator);
    ASSERT_NE(panel, nullptr);
    te::Director::instance().getRunningScene()->addChild(panel, 10);
    rig.Frames(2);

    // A quick flick up the list, looked at while it still runs.
    rig.session.script().drag(te::Vec2(360, 1150), te::Vec2(360, 150), 0.05f);
    rig.session.script().wait(0.05f);
    ASSERT_TRUE(rig.session.runScript(600));
    te::Image mid;
    ASSERT_TRUE(rig.session.readPixels(mid));
    // Cells stand 320 points apart, the frames 20 apart in a column.
    for (int column = 0; column < 2; ++column) {
        const int left = 40 + column * 320;
        EXPECT_LT(WidestBlankRun(mid, left + 40, 0, left + 280, kTall), 60) << "column " << column;
    }

    rig.Frames(120);
    te::ui::TileGrid* grid = panel->GetGrid();
    ASSERT_NE(grid, nullptr);
    const te::ui::ItemRange shown = grid->visibleItems();
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.first, 2) << "the list moved";
    for (int i = shown.first; i < shown.last; ++i) {
        te::Node* tile = grid->tileOf(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_NE(tile->getChildByName("image"), nullptr) << i;
        EXPECT_EQ(tile->getChildByName("placeholder"), nullptr) << i;
    }
    panel->removeFromParent();
}

} // namespace
