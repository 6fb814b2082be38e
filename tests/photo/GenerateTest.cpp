// Generation from real PNG files made here, through the loader and the crop,
// to the two files written for a photo picture.
#include "photo/core/PhotoFiles.h"
#include "photo/core/PhotoGenerator.h"
#include "photo/core/PhotoLoader.h"
#include "photo/core/SquareCrop.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "support/Files.h"
#include "tests/photo/PhotoFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

// GCC's OpenMP runtime, the one the quantiser runs on.
extern "C" {
void omp_set_num_threads(int count);
int omp_get_max_threads(void);
int omp_get_num_procs(void);
}

namespace fs = std::filesystem;
using photofix::Rgba;

namespace {

class PhotoGenerate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("tintabel_photo_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the PNG, loads it with the game's loader and crops it at n.
    std::vector<uint8_t> SquareFromPng(int w, int h, const std::function<Rgba(int, int)>& colour, int n)
    {
        const fs::path file = dir_ / "in.png";
        testsupport::WriteFile(file, photofix::Png(photofix::Paint(w, h, colour), w, h));
        photo::PhotoImage image;
        std::string why;
        EXPECT_TRUE(photo::LoadPhotoFile(file.string(), image, &why)) << why;
        std::vector<uint8_t> square(size_t(n) * n * 4);
        get_image_square_data(image.rgba.data(), image.width, image.height, square.data(), n);
        return square;
    }

    fs::path dir_;
};

Rgba Noise(int x, int y)
{
    const uint32_t v = uint32_t(x * 73856093u) ^ uint32_t(y * 19349663u);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t((x * 255) / 70 + (v >> 16) % 30), 255};
}

} // namespace

TEST_F(PhotoGenerate, PicturesFromSmallPngs)
{
    const Rgba white{255, 255, 255, 255}, red{200, 30, 40, 255}, clear{10, 200, 10, 0};
    struct Case
    {
        const char* name;
        int w, h, size;
        std::function<Rgba(int, int)> colour;
        int maxColors;         // at most
        int totalGrids;        // -1: not fixed
        Rgba firstColour;      // colour 1, when the picture has one
        std::vector<int> zero; // cells that must be background
    } const cases[] = {
        {"white", 40, 30, 20, [&](int, int) { return white; }, 0, 0, {}, {0, 399}},
        {"one colour, not square", 90, 40, 21, [&](int, int) { return red; }, 1, 22 * 22, red, {}},
        {"transparent", 40, 40, 20, [&](int, int) { return clear; }, 0, 0, {}, {0, 399}},
        {"left half transparent",
         40,
         40,
         20,
         [&](int x, int) { return x < 20 ? clear : red; },
         1,
         200,
         red,
         {0, 9, 380}},
        {"four colours, white top rows",
         60,
         60,
         30,
         [&](int x, int y) {
             // Edges on cell edges (two pixels a cell), so no cell mixes colours.
             if (y < 16) return white;
             return x < 30 ? (y < 38 ? Rgba{0, 90, 200, 255} : Rgba{250, 200, 0, 255})
                           : (y < 38 ? Rgba{20, 20, 20, 255} : red);
         },
         4,
         30 * 30 - 30 * 8,
         Rgba{0, 90, 200, 255},
         {0, 29, 30 * 7 + 29}},
        {"35 becomes 36 with at most 18 colours", 70, 70, 35, Noise, 18, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = photo::EvenGridSide(c.size);
        const std::vector<uint8_t> square = SquareFromPng(c.w, c.h, c.colour, n);
        photo::GeneratedPicture made;
        std::string why;
        ASSERT_TRUE(photo::GeneratePicture(square.data(), n, n / 2, made, &why)) << why;
        const picfile::PictureData& pic = made.picture;
        EXPECT_EQ(pic.width, n);
        EXPECT_EQ(pic.height, n);
        ASSERT_EQ(pic.cells.size(), size_t(n) * n);
        EXPECT_LE(pic.colorCount(), c.maxColors);
        if (c.maxColors > 0) {
            EXPECT_GE(pic.colorCount(), c.maxColors == 18 ? 2 : c.maxColors);
        }
        if (c.totalGrids >= 0) {
            EXPECT_EQ(made.totalGrids, c.totalGrids);
        }
        for (int z : c.zero) EXPECT_EQ(pic.cells[size_t(z)], 0) << "cell " << z;
        // Numbered by first appearance: scanning the cells meets 1, 2, 3, … in order.
        int next = 1, numbered = 0;
        for (uint8_t cell : pic.cells) {
            if (cell == 0) continue;
            ++numbered;
            ASSERT_LE(cell, next);
            if (cell == next) ++next;
        }
        EXPECT_EQ(next - 1, pic.colorCount());
        EXPECT_EQ(numbered, made.totalGrids);
        std::set<uint32_t> distinct(pic.palette.begin(), pic.palette.end());
        EXPECT_EQ(distinct.size(), pic.palette.size());
        EXPECT_EQ(distinct.count(0xFFFFFFu), 0u);
        if (pic.colorCount() > 0 && c.firstColour.a) {
            // The quantiser may move a colour by a step or two.
            const picfile::Rgb got = pic.color(1);
            EXPECT_NEAR(got.r, c.firstColour.r, 3);
            EXPECT_NEAR(got.g, c.firstColour.g, 3);
            EXPECT_NEAR(got.b, c.firstColour.b, 3);
        }
    }
}

TEST_F(PhotoGenerate, GreyPhotoGivesGreyColoursNoMoreThanItHas)
{
    // Five grey levels in bands as wide as eight cells: five colours at most,
    // each grey.
    const std::vector<uint8_t> square = SquareFromPng(
        80, 100,
        [](int x, int) {
            return Rgba{uint8_t(20 + 40 * (x / 16)), uint8_t(20 + 40 * (x / 16)), uint8_t(20 + 40 * (x / 16)),
                        255};
        },
        40);
    photo::GeneratedPicture made;
    ASSERT_TRUE(photo::GeneratePicture(square.data(), 40, 20, made));
    EXPECT_GE(made.picture.colorCount(), 2);
    EXPECT_LE(made.picture.colorCount(), 5);
    for (int k = 1; k <= made.picture.colorCount(); ++k) {
        const picfile::Rgb c = made.picture.color(k);
        EXPECT_NEAR(c.r, c.g, 2) << k;
        EXPECT_NEAR(c.g, c.b, 2) << k;
    }
}

TEST_F(PhotoGenerate, EqualSquaresGiveEqualBytesOnOneOrManyThreads)
{
    // Whatever OpenMP thread count the caller has set, which it gets back.
    // Large enough for the quantiser's parallel loops to run.
    for (int n : {80, 160}) {
        const std::vector<uint8_t> square = photofix::Paint(n, n, [](int x, int y) { return Noise(x, y); });
        std::vector<std::vector<uint8_t>> files;
        for (int threads : {1, 8, 1, 15}) {
            omp_set_num_threads(threads);
            photo::GeneratedPicture made;
            ASSERT_TRUE(photo::GeneratePicture(square.data(), n, n / 2, made));
            EXPECT_EQ(omp_get_max_threads(), threads) << "the caller's setting is given back";
            files.push_back(picfile::EncodePicture(made.picture, picfile::Envelope::Photo));
        }
        omp_set_num_threads(omp_get_num_procs());
        for (size_t i = 1; i < files.size(); ++i) EXPECT_EQ(files[i], files[0]) << "n " << n << " run " << i;
    }
}

TEST_F(PhotoGenerate, RefusesBadArguments)
{
    const std::vector<uint8_t> square(20 * 20 * 4, 128);
    photo::GeneratedPicture made;
    for (auto [n, limit] : {std::pair{0, 10}, {20, 1}, {20, 256}, {2000, 10}}) {
        std::string why;
        EXPECT_FALSE(photo::GeneratePicture(square.data(), n, limit, made, &why)) << n << " " << limit;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(made.picture.cellCount(), 0);
    }
}

namespace {

uint32_t Word(const std::string& bytes, size_t index)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + index * 4, 4);
    return v;
}

} // namespace

TEST_F(PhotoGenerate, MakesBothFilesOfAnIdAndClearsOldWorks)
{
    const std::string writable = (dir_ / "w").string() + "/";
    const int id = 2001;
    // Works files of an earlier picture with the same id.
    for (const std::string& old :
         {picfile::WorksDataPath(id, true, writable), picfile::WorksImagePath(id, true, writable)})
        testsupport::WriteFile(old, "old fills");
    const std::vector<uint8_t> square = SquareFromPng(
        20, 20,
        [](int x, int y) {
            return y < 5 ? Rgba{255, 255, 255, 255} : Rgba{uint8_t(x * 12), 40, 90, 255};
        },
        20);
    photo::MadePhotoPicture made;
    ASSERT_TRUE(photo::MakePhotoPictureFiles(writable, id, square.data(), 20, 10, &made));
    EXPECT_FALSE(fs::exists(picfile::WorksDataPath(id, true, writable)));
    EXPECT_FALSE(fs::exists(picfile::WorksImagePath(id, true, writable)));

    // The envelope: 1, 1, n, n, k, palette, n * n, cells.
    const std::string zb = testsupport::ReadFile(picfile::PictureDataName(id, true, writable));
    ASSERT_EQ(zb.size(), 24 + 4 * size_t(made.colors) + 400);
    EXPECT_EQ(Word(zb, 0), 1u);
    EXPECT_EQ(Word(zb, 1), 1u);
    EXPECT_EQ(Word(zb, 2), 20u);
    EXPECT_EQ(Word(zb, 3), 20u);
    EXPECT_EQ(Word(zb, 4), uint32_t(made.colors));
    EXPECT_EQ(Word(zb, 5 + made.colors), 400u);
    EXPECT_EQ(made.totalGrids, 300);
    picfile::PictureData pic;
    ASSERT_TRUE(picfile::ReadPayload(reinterpret_cast<const uint8_t*>(zb.data()), zb.size(), pic));

    // The preview: white background, the grey of each cell's colour.
    const std::string png = testsupport::ReadFile(picfile::PreviewImageName(id, true, writable));
    unsigned char* rgb = nullptr;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng_decode24(&rgb, &w, &h, reinterpret_cast<const unsigned char*>(png.data()), png.size()),
              0u);
    ASSERT_EQ(w, 20u);
    ASSERT_EQ(h, 20u);
    for (size_t i = 0; i < 400; ++i) {
        const uint8_t expected = pic.cells[i] ? picfile::GreyOf(pic.color(pic.cells[i])) : 255;
        ASSERT_EQ(rgb[i * 3], expected) << i;
        ASSERT_EQ(rgb[i * 3 + 1], expected);
        ASSERT_EQ(rgb[i * 3 + 2], expected);
    }
    free(rgb);
    EXPECT_EQ(std::count(pic.cells.begin(), pic.cells.begin() + 100, 0), 100);

    // A white square still makes a picture, with no numbered cells.
    const std::vector<uint8_t> white(20 * 20 * 4, 255);
    ASSERT_TRUE(photo::MakePhotoPictureFiles(writable, id + 1, white.data(), 20, 10, &made));
    EXPECT_EQ(made.colors, 0);
    EXPECT_EQ(made.totalGrids, 0);
}

TEST_F(PhotoGenerate, FailedWritesLeaveNothing)
{
    const std::vector<uint8_t> square(20 * 20 * 4, 90);
    const std::string writable = (dir_ / "w").string() + "/";
    // The picture data file's name is taken by a directory: its rename fails
    // after the preview was written, and the preview must go again.
    fs::create_directories(picfile::PictureDataName(2005, true, writable) + "/x");
    EXPECT_FALSE(photo::MakePhotoPictureFiles(writable, 2005, square.data(), 20, 10));
    EXPECT_FALSE(fs::exists(picfile::PreviewImageName(2005, true, writable)));
    // The images directory cannot be made: a file is in its place.
    const std::string blocked = (dir_ / "b").string() + "/";
    testsupport::WriteFile(dir_ / "b" / "photo", "a file");
    EXPECT_FALSE(photo::MakePhotoPictureFiles(blocked, 2000, square.data(), 20, 10));
}
