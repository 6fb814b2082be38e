// Works data files, the change hash, the works and preview images, saveDataToPNG.
#include "engine/platform/FileUtils.h"
#include "pack/SaveDataToPNG.h"
#include "picture/ChangeHash.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"
#include "support/Files.h"
#include "support/SmallPicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

using namespace testsupport;

using namespace picfile;

namespace {

TEST(WorksData, ReadsWhatItCanVouchFor)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> fills;
    } cases[] = {
        {"missing", {}, {0, 0, 0, 0, 0, 0}},
        {"whole", {1, 3, 0, 3, 0, 2}, {1, 3, 0, 3, 0, 2}},
        {"short counts the rest unfilled", {1, 2}, {1, 2, 0, 0, 0, 0}},
        {"long ignores the extra", {1, 2, 0, 3, 3, 1, 7, 7}, {1, 2, 0, 3, 3, 1}},
        {"fill above N", {4, 255, 0, 3, 3, 1}, {0, 0, 0, 3, 3, 1}},
        {"fill on background", {1, 2, 2, 3, 3, 1}, {1, 2, 0, 3, 3, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadWorks(c.file.data(), c.file.size(), SmallPicture()), c.fills) << c.name;
}

TEST(WorksData, SaveAndLoadThroughTheFile)
{
    TempDir dir;
    const std::string path = WorksDataPath(5, false, dir.path());
    EXPECT_EQ(path, dir / "myworks/mydata/5.zb");
    EXPECT_EQ(LoadWorksFile(path, SmallPicture()), std::vector<uint8_t>(6, 0));
    std::filesystem::create_directories(dir / "myworks/mydata");
    const std::vector<uint8_t> fills = {1, 0, 0, 2, 3, 1};
    ASSERT_TRUE(SaveWorksFile(path, fills));
    EXPECT_EQ(ReadBytes(path), fills);
    EXPECT_EQ(LoadWorksFile(path, SmallPicture()), fills);
}

// A works file of another length than the cell count is kept whole as a
// numbered copy and replaced by what fits; only one byte per cell is read.
TEST(WorksData, AnotherLengthIsKeptAsideAndWhatFitsStays)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> file; // empty: a directory in its place
        std::vector<uint8_t> fills;
        bool keptAside;
    } cases[] = {
        {"exact", {1, 2, 0, 3, 0, 0}, {1, 2, 0, 3, 0, 0}, false},
        {"short", {1, 2}, {1, 2, 0, 0, 0, 0}, true},
        {"long", {1, 2, 0, 3, 3, 1, 7, 7}, {1, 2, 0, 3, 3, 1}, true},
        {"directory", {}, {0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directories(dir / "myworks/mydata");
        const std::string path = WorksDataPath(5, false, dir.path());
        if (c.file.empty())
            std::filesystem::create_directories(path);
        else
            WriteBytes(path, c.file);
        EXPECT_EQ(LoadWorksFile(path, SmallPicture()), c.fills);
        EXPECT_EQ(std::filesystem::exists(path + ".1.damaged"), c.keptAside);
        if (c.keptAside && !c.file.empty()) {
            EXPECT_EQ(ReadBytes(path + ".1.damaged"), c.file);
            EXPECT_EQ(ReadBytes(path), c.fills);
        }
    }
}

TEST(ChangeHash, IsXxh32SeedZero)
{
    // Reference values of XXH32 with seed 0.
    EXPECT_EQ(ChangeHash(nullptr, 0), 0x02CC5D05u);
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(ChangeHash(abc), 0x32D153FFu);
    std::vector<uint8_t> fills(6, 0);
    const uint32_t untouched = ChangeHash(fills);
    fills[4] = 3;
    EXPECT_NE(ChangeHash(fills), untouched);
}

// Decodes a PNG with libpng and insists on 8-bit RGB without interlacing.
bool ReadRgbPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgb)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        w = int(png_get_image_width(png, info));
        h = int(png_get_image_height(png, info));
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8 &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
            rgb.resize(size_t(w) * size_t(h) * 3);
            for (int y = 0; y < h; ++y) png_read_row(png, rgb.data() + size_t(y) * size_t(w) * 3, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return ok;
}

TEST(WorksImage, ColoursGreysAndWhite)
{
    // Right fill: its colour. Unfilled or wrong: grey of its own colour. Background: white.
    const std::vector<uint8_t> fills = {1, 3, 2, 0, 3, 1};
    const auto rgb = BuildWorksImage(SmallPicture(), fills);
    const uint8_t greyGreen = uint8_t((38469 * 255) >> 16);
    const uint8_t greyDark = uint8_t((19595 * 0x10 + 38469 * 0x20 + 7472 * 0x30) >> 16);
    const std::vector<uint8_t> expected = {
        255,       0,         0,         // right
        greyGreen, greyGreen, greyGreen, // wrong colour
        255,       255,       255,       // background, whatever the fill says
        greyDark,  greyDark,  greyDark,  // unfilled
        0x10,      0x20,      0x30,      // right
        255,       0,         0,         // right
    };
    EXPECT_EQ(rgb, expected);
    EXPECT_EQ(GreyOf({255, 255, 255}), 255);
    EXPECT_EQ(GreyOf({255, 0, 0}), 76);
    // The preview is the picture with nothing filled.
    EXPECT_EQ(BuildPreviewImage(SmallPicture()), BuildWorksImage(SmallPicture(), std::vector<uint8_t>(6, 0)));
}

TEST(WorksImage, WrittenAsRealRgbPng)
{
    TempDir dir;
    const std::vector<uint8_t> fills = {1, 0, 0, 3, 3, 0};
    const std::string path = dir / "w.png";
    ASSERT_TRUE(SaveWorksImage(path, SmallPicture(), fills));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadRgbPng(path, w, h, rgb));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(rgb, BuildWorksImage(SmallPicture(), fills));
    EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
}

TEST(SaveDataToPng, RelativePathsAndFailures)
{
    TempDir dir;
    te::FileUtils& files = te::FileUtils::instance();
    const std::string before = files.writablePath();
    files.setWritablePath(dir.path());
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(saveDataToPNG("share_tmp.png", rgb, 2, 1));
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    EXPECT_TRUE(ReadRgbPng(dir / "share_tmp.png", w, h, back));
    EXPECT_EQ(back, std::vector<uint8_t>(rgb, rgb + 6));

    const std::vector<uint8_t> kept = ReadBytes(dir / "share_tmp.png");
    EXPECT_FALSE(saveDataToPNG("share_tmp.png", rgb, 0, 1));
    EXPECT_FALSE(saveDataToPNG("share_tmp.png", nullptr, 2, 1));
    EXPECT_FALSE(saveDataToPNG("", rgb, 2, 1));
    EXPECT_FALSE(saveDataToPNG(dir / "missing/x.png", rgb, 2, 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(ReadBytes(dir / "share_tmp.png"), kept);
    files.setWritablePath(before);
}

TEST(PicturePaths, CatalogueAndPhoto)
{
    const std::string wr = "/w/";
    EXPECT_EQ(PictureDataName(12, false, wr), "data/12.zb");
    EXPECT_EQ(PictureDataName(2001, true, wr), "/w/photo/images/2001.zb");
    EXPECT_EQ(PreviewImageName(12, false, wr), "thumbnail/12.png");
    EXPECT_EQ(PreviewImageName(2001, true, wr), "/w/photo/images/2001.png");
    EXPECT_EQ(WorksDataPath(2001, true, wr), "/w/photo/works/2001.zb");
    EXPECT_EQ(WorksImagePath(12, false, wr), "/w/myworks/myimage/12.png");
    EXPECT_EQ(WorksImagePath(2001, true, wr), "/w/photo/works/2001.png");
}

} // namespace
