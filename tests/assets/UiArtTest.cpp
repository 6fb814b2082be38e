// The UI art: every picture the game names is built, readable, and of the size
// and shape the code that places it relies on.
#include "RgbaImage.h"
#include "StagedContent.h"

#include <gtest/gtest.h>

using namespace content_ui;
using tintabel::content::ReadRgbaPng;
using tintabel::content::RgbaImage;

namespace {

RgbaImage Load(const std::string& name)
{
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(ReadRgbaPng(StagedPath(name), image, error)) << error;
    return image;
}

bool IsOpaqueWhite(const RgbaImage& image, int x, int y)
{
    const uint8_t* p = image.at(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

} // namespace

TEST(UiArt, SizesTheCodeDependsOn)
{
    struct Case
    {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"res/tile.png", 50, 50},
        {"res/grid.png", 50, 50},
        {"res/complete_bg_scale.png", 60, 60},
        {"res/color_point.png", 104, 104},
        {"draw/ui_make_box.png", 1, 1},
        {"res/ui2_btn_yellow.png", 86, 80},
        {"res/1001.png", 10, 10},
        {"res/banner_1.png", 720, 260},
    };
    for (const Case& c : cases) {
        const RgbaImage image = Load(c.name);
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
}

TEST(UiArt, EveryNamedPictureIsBuilt)
{
    const char* names[] = {"res/ui2_btn_back.png",        "res/ui2_btn_share1.png",
                           "res/complete_bg.png",         "res/ui2_tool_paint_1.png",
                           "res/ui2_tool_paint_2.png",    "res/ui2_tool_zoom_1.png",
                           "res/ui2_tool_zoom_2.png",     "res/color_point_sel.png",
                           "res/color_completed_tag.png", "res/start_logo_1.png",
                           "res/icon_album_1.png",        "res/icon_my_1.png",
                           "res/icon_camera.png",         "res/icon_more.png",
                           "res/ui2_tip_point.png",       "res/image_bg.png",
                           "res/image_bg1.png",           "res/ui_ok1.png",
                           "res/ui_tag_new.png",          "res/half_base_1.png",
                           "res/half_base_2.png",         "res/page_index_tag.png",
                           "res/ui_image_frame.png",      "res/ui_btnvideo.png",
                           "res/ui_empty_works_icon.png", "res/ui2_btn_close.png",
                           "res/ui_star_1.png",           "res/ui_tile_loading.png",
                           "res/ui_tile_retry.png",       "draw/ui_make_1.png",
                           "draw/ui_make_2.png",          "draw/ui_make_select.png",
                           "draw/ui_make_last.png",       "draw/ui_make_next.png",
                           "draw/ui_make_watch.png",      "draw/ui_make_abrase.png",
                           "draw/ui_make_down.png",       "draw/ui_make_paint.png",
                           "draw/ui_make_ok.png",         "draw/ui_make_colour.png"};
    for (const char* name : names) {
        const RgbaImage image = Load(name);
        EXPECT_GT(image.width, 0) << name;
    }
    for (int i = 1; i <= 45; ++i) {
        const std::string name = "draw/" + std::to_string(i) + ".png";
        const RgbaImage pattern = Load(name);
        // A stamp is drawn one sprite per pixel: small, and not empty.
        EXPECT_GT(pattern.width, 0) << name;
        EXPECT_LE(pattern.width, 32) << name;
        EXPECT_LE(pattern.height, 32) << name;
    }
}

TEST(UiArt, TintablePicturesAreWhiteWhereTheyShowColour)
{
    // A tinted sprite multiplies its pixels by the colour: the filled cell, the
    // editor's cell and the palette button's face must be pure white.
    const RgbaImage tile = Load("res/tile.png");
    ASSERT_EQ(tile.width, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_TRUE(IsOpaqueWhite(tile, x, y)) << x << "," << y;
    const RgbaImage box = Load("draw/ui_make_box.png");
    ASSERT_EQ(box.width, 1);
    EXPECT_TRUE(IsOpaqueWhite(box, 0, 0));
    const RgbaImage point = Load("res/color_point.png");
    ASSERT_EQ(point.width, 104);
    EXPECT_TRUE(IsOpaqueWhite(point, 52, 52)); // the number label sits at (52, 52)
    EXPECT_EQ(point.at(2, 2)[3], 0);           // round: the corners are clear
}

TEST(UiArt, EmptyCellShowsWhatLiesUnderIt)
{
    // The grid square lies above the highlight layer: only its edge may be drawn.
    const RgbaImage grid = Load("res/grid.png");
    ASSERT_EQ(grid.width, 50);
    EXPECT_EQ(grid.at(25, 25)[3], 0);
    EXPECT_GT(grid.at(0, 25)[3], 0);
    EXPECT_GT(grid.at(25, 49)[3], 0);
}
