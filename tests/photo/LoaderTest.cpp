// The loader on real PNG and JPEG bytes made here: refusals with their
// reasons, the JPEG reduction and the EXIF orientations.
#include "photo/core/PhotoLoader.h"
#include "support/Files.h"
#include "tests/photo/PhotoFixtures.h"

#include <gtest/gtest.h>

using photofix::Rgba;

namespace {

// Quadrants in four colours, so any turn or mirror shows.
const Rgba kQuadrant[4] = {{220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}, {240, 240, 40, 255}};

std::vector<uint8_t> Quadrants(int w, int h)
{
    return photofix::Paint(w, h, [=](int x, int y) { return kQuadrant[(y >= h / 2) * 2 + (x >= w / 2)]; });
}

// Which quadrant colour the pixel near (fx, fy) of the decoded image is.
int QuadrantAt(const photo::PhotoImage& image, double fx, double fy)
{
    const int x = int(fx * image.width), y = int(fy * image.height);
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    for (int q = 0; q < 4; ++q)
        if (std::abs(p[0] - kQuadrant[q].r) < 24 && std::abs(p[1] - kQuadrant[q].g) < 24 &&
            std::abs(p[2] - kQuadrant[q].b) < 24)
            return q;
    return -1;
}

photo::PhotoImage Decode(const std::string& bytes, std::string* why = nullptr)
{
    photo::PhotoImage image;
    std::string reason;
    photo::DecodePhoto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &reason);
    if (why) *why = reason;
    return image;
}

} // namespace

TEST(PhotoLoader, RefusesBadFilesWithTheirReason)
{
    const std::vector<uint8_t> small = Quadrants(16, 16);
    const std::string png = photofix::Png(small, 16, 16), jpeg = photofix::Jpeg(small, 16, 16);
    std::string damagedPng = png;
    for (size_t i = 45; i < 60 && i < damagedPng.size(); ++i) damagedPng[i] ^= 0x5A;
    std::string damagedJpeg = jpeg;
    for (size_t i = jpeg.size() - 40; i < jpeg.size() - 2; ++i) damagedJpeg[i] = char(0xFF);
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } const cases[] = {
        {"empty file", "", "empty file"},
        {"another format", "GIF89a\x10\0\x10\0", "not a PNG or JPEG image"},
        {"PNG cut in its header", png.substr(0, 20), "damaged PNG"},
        {"PNG cut in its pixels", png.substr(0, png.size() / 2), "damaged PNG"},
        {"PNG with damaged pixels", damagedPng, "damaged PNG"},
        {"PNG side of 0", photofix::ForgePngSize(png, 0, 16), "has a side of 0"},
        {"PNG side above 16384", photofix::ForgePngSize(png, 16385, 16), "has a side above 16384"},
        {"PNG bomb of 5000 x 5000", photofix::ForgePngSize(png, 5000, 5000), "more than 4096 x 4096"},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() / 2), "damaged JPEG"},
        {"JPEG cut in its header", jpeg.substr(0, 40), "damaged JPEG"},
        {"JPEG with damaged data", damagedJpeg, "damaged JPEG"},
        {"JPEG side of 0", photofix::ForgeJpegSize(jpeg, 16, 0), "has a side of 0"},
        {"JPEG side above 16384", photofix::ForgeJpegSize(jpeg, 20000, 300), "has a side above 16384"},
        // Passes the header (1/8 scale gives 2000 x 2000), then its data runs out.
        {"JPEG bomb of 16000 x 16000", photofix::ForgeJpegSize(jpeg, 16000, 16000), "damaged JPEG"},
        // Long and thin: even at 1/2 the short side stays below 640.
        {"JPEG of 16384 x 1100", photofix::ForgeJpegSize(jpeg, 16384, 1100), "more than 4096 x 4096"},
    };
    for (const Case& c : cases) {
        std::string why;
        const photo::PhotoImage image = Decode(c.bytes, &why);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(image.width, 0) << c.name;
        EXPECT_TRUE(image.rgba.empty()) << c.name;
    }
}

TEST(PhotoLoader, FileReasonsNameThePath)
{
    const std::string dir = ::testing::TempDir();
    photo::PhotoImage image;
    std::string why;
    EXPECT_FALSE(photo::LoadPhotoFile(dir + "/no such photo.jpg", image, &why));
    EXPECT_EQ(why, dir + "/no such photo.jpg: cannot be read");
    testsupport::WriteFile(dir + "/empty.png", "");
    EXPECT_FALSE(photo::LoadPhotoFile(dir + "/empty.png", image, &why));
    EXPECT_EQ(why, dir + "/empty.png: empty file");
}

TEST(PhotoLoader, JpegDecodesAtTheSmallestScaleKeepingTheShortSide)
{
    struct Case
    {
        int w, h, decodedW, decodedH;
    } const cases[] = {
        {64, 48, 64, 48},       // small photos stay whole
        {1100, 700, 1100, 700}, // half would drop the short side below 640
        {2100, 1300, 1050, 650},
        {4000, 3000, 1000, 750}, // a 12 megapixel photo
    };
    for (const Case& c : cases) {
        const photo::PhotoImage image = Decode(photofix::Jpeg(Quadrants(c.w, c.h), c.w, c.h, 0, 80));
        EXPECT_EQ(image.width, c.decodedW) << c.w << "x" << c.h;
        EXPECT_EQ(image.height, c.decodedH) << c.w << "x" << c.h;
        EXPECT_EQ(QuadrantAt(image, 0.25, 0.25), 0);
        EXPECT_EQ(QuadrantAt(image, 0.75, 0.75), 3);
    }
}

TEST(PhotoLoader, TurnsExifOrientationsUpright)
{
    // Stored 64 x 32; the quadrant expected at each upright corner
    // (top-left, top-right, bottom-left, bottom-right), read from the stored
    // image as the orientation tag says the camera held it.
    struct Case
    {
        int orientation;
        bool swapped;
        int corners[4];
    } const cases[] = {
        {1, false, {0, 1, 2, 3}}, {2, false, {1, 0, 3, 2}}, {3, false, {3, 2, 1, 0}},
        {4, false, {2, 3, 0, 1}}, {5, true, {0, 2, 1, 3}},  {6, true, {2, 0, 3, 1}},
        {7, true, {3, 1, 2, 0}},  {8, true, {1, 3, 0, 2}},  {9, false, {0, 1, 2, 3}}, // unknown: as stored
    };
    const std::vector<uint8_t> stored = Quadrants(64, 32);
    for (const Case& c : cases) {
        for (bool jpeg : {true, false}) {
            SCOPED_TRACE(std::string(jpeg ? "JPEG" : "PNG") + " orientation " +
                         std::to_string(c.orientation));
            const photo::PhotoImage image =
                Decode(jpeg ? photofix::Jpeg(stored, 64, 32, c.orientation)
                            : photofix::PngWithOrientation(stored, 64, 32, c.orientation));
            ASSERT_EQ(image.width, c.swapped ? 32 : 64);
            ASSERT_EQ(image.height, c.swapped ? 64 : 32);
            EXPECT_EQ(QuadrantAt(image, 0.1, 0.1), c.corners[0]);
            EXPECT_EQ(QuadrantAt(image, 0.9, 0.1), c.corners[1]);
            EXPECT_EQ(QuadrantAt(image, 0.1, 0.9), c.corners[2]);
            EXPECT_EQ(QuadrantAt(image, 0.9, 0.9), c.corners[3]);
        }
    }
}
