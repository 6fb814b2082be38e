// From glyph to numbered picture: the scaler, the palette and numbering rules,
// and the whole conversion over real glyphs of the emoji font.
#include "EmojiPicture.h"
#include "GridScaler.h"
#include "PictureMaker.h"
#include "picture/WorksImage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using catbuild::RgbaImage;

RgbaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = &img.pixels[size_t(i) * 4];
        p[0] = uint8_t(r * a / 255), p[1] = uint8_t(g * a / 255), p[2] = uint8_t(b * a / 255), p[3] = a;
    }
    return img;
}

void Put(RgbaImage& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    uint8_t* p = img.at(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// The rules every catalogue picture keeps, whatever it shows.
void ExpectWellNumbered(const picfile::PictureData& p, int maxColors)
{
    ASSERT_EQ(p.cells.size(), size_t(p.width) * p.height);
    EXPECT_GE(p.colorCount(), 1);
    EXPECT_LE(p.colorCount(), maxColors);
    std::set<int> used;
    int firstSeenOrder = 0;
    for (uint8_t c : p.cells) {
        ASSERT_LE(int(c), p.colorCount());
        if (c == 0) continue;
        // Numbers appear in order: a new number is always the next one.
        if (!used.count(c)) {
            EXPECT_EQ(int(c), ++firstSeenOrder);
        }
        used.insert(c);
    }
    EXPECT_EQ(int(used.size()), p.colorCount()) << "every number 1..N is used";
}

bool MirrorSymmetric(const picfile::PictureData& p)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.cells[size_t(y) * p.width + x] != p.cells[size_t(y) * p.width + (p.width - 1 - x)])
                return false;
    return true;
}

TEST(GridScaler, CropsToTheDrawnPartAndKeepsItsProportions)
{
    RgbaImage img = Solid(120, 100, 0, 0, 0, 0);
    for (int y = 30; y < 70; ++y)
        for (int x = 10; x < 90; ++x) Put(img, x, y, 200, 0, 0); // 80 x 40 drawn
    const RgbaImage cells = catbuild::ScaleToGrid(img, 20, 12);
    EXPECT_EQ(cells.width, 20);
    EXPECT_EQ(cells.height, 12); // 10 by proportion, raised to the minimum edge
    // Inside the drawn part the colour survives exactly.
    EXPECT_EQ(cells.at(10, 6)[0], 200);
    EXPECT_EQ(cells.at(10, 6)[3], 255);
    // The extra rows of the minimum edge are transparent.
    EXPECT_EQ(cells.at(10, 0)[3], 0);
    EXPECT_TRUE(catbuild::ScaleToGrid(Solid(8, 8, 0, 0, 0, 0), 20, 12).empty());
}

TEST(GridScaler, AveragesByCoveredArea)
{
    // Left half opaque white, right half transparent: a 1-cell grid averages to half alpha.
    RgbaImage img = Solid(4, 4, 255, 255, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) Put(img, x, y, 0, 0, 0, 0);
    // Crop keeps the opaque half only, so give it a faint border to keep the full box.
    Put(img, 3, 0, 0, 0, 0, 17);
    const RgbaImage one = catbuild::ScaleToGrid(img, 1, 1);
    ASSERT_EQ(one.width, 1);
    EXPECT_NEAR(one.at(0, 0)[3], (8 * 255 + 17) / 16, 1);
    EXPECT_TRUE(catbuild::ScaleToGrid(img, 3, 3, true).width % 2 == 0);
}

TEST(PictureMaker, LowAlphaCellsAreBackgroundAndColoursAreNumberedByFirstAppearance)
{
    RgbaImage cells = Solid(4, 3, 0, 0, 0, 0);
    for (int x = 0; x < 4; ++x) {
        Put(cells, x, 0, 0, 0, 255);     // blue row first
        Put(cells, x, 1, 255, 0, 0);     // then red
        Put(cells, x, 2, 50, 0, 0, 100); // faint: background
    }
    catbuild::PictureOptions options;
    options.minCellsPerColor = 1;
    picfile::PictureData p;
    std::string why;
    ASSERT_TRUE(catbuild::MakePicture(cells, options, p, &why)) << why;
    ExpectWellNumbered(p, 2);
    ASSERT_EQ(p.colorCount(), 2);
    EXPECT_EQ(p.color(1), (picfile::Rgb{0, 0, 255}));
    EXPECT_EQ(p.color(2), (picfile::Rgb{255, 0, 0}));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(p.cells[size_t(x)], 1);
        EXPECT_EQ(p.cells[size_t(8 + x)], 0);
    }
    // Preview: grey of each colour, white background.
    const std::vector<uint8_t> rgb = picfile::BuildPreviewImage(p);
    EXPECT_EQ(rgb[0], picfile::GreyOf({0, 0, 255}));
    EXPECT_EQ(rgb[size_t(4 * 3)], picfile::GreyOf({255, 0, 0}));
    EXPECT_EQ(rgb[size_t(8 * 3)], 255);

    EXPECT_FALSE(catbuild::MakePicture(Solid(3, 3, 9, 9, 9, 10), options, p, &why));
    EXPECT_FALSE(why.empty());
}

TEST(PictureMaker, KeepsThePaletteLimitAndFoldsSpecksAndNearShades)
{
    // A gradient of 256 distinct colours must come down to the limit.
    RgbaImage cells = Solid(16, 16, 0, 0, 0);
    for (int i = 0; i < 256; ++i) Put(cells, i % 16, i / 16, uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
    catbuild::PictureOptions options;
    options.maxColors = 12;
    picfile::PictureData p;
    ASSERT_TRUE(catbuild::MakePicture(cells, options, p, nullptr));
    ExpectWellNumbered(p, 12);

    // One odd cell in a green field, and a shade of green one level apart.
    RgbaImage field = Solid(8, 8, 0, 160, 0);
    Put(field, 3, 3, 255, 0, 255);
    for (int x = 0; x < 8; ++x) Put(field, x, 7, 0, 162, 0);
    options = {};
    options.minCellsPerColor = 2;
    options.mergeDistance = 100;
    ASSERT_TRUE(catbuild::MakePicture(field, options, p, nullptr));
    ExpectWellNumbered(p, 1);
}

TEST(PictureMaker, MirrorMakesTheRightHalfTheLeftOne)
{
    RgbaImage cells = Solid(7, 5, 0, 0, 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) Put(cells, x, y, uint8_t(40 * x), uint8_t(50 * y), 90);
    catbuild::PictureOptions options;
    options.mirror = true;
    options.minCellsPerColor = 1;
    picfile::PictureData p;
    ASSERT_TRUE(catbuild::MakePicture(cells, options, p, nullptr));
    ExpectWellNumbered(p, 40);
    EXPECT_TRUE(MirrorSymmetric(p));
    EXPECT_NE(p.cells[size_t(6)], 0); // the transparent right side took the left's colours
}

// ---- Whole conversions with the real font.

class EmojiConversion : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string font = catbuild::EmojiRenderer::FindFont();
        if (!font.empty()) renderer = new catbuild::EmojiRenderer(font);
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        renderer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(renderer && renderer->ok()) << "the emoji font (fonts-noto-color-emoji) is needed";
    }
    static catbuild::ManifestEntry Entry(std::vector<uint32_t> glyph, int grid, int type = 1)
    {
        catbuild::ManifestEntry e;
        e.id = type * 10000 + 1;
        e.type = type;
        e.glyph = std::move(glyph);
        e.grid = grid;
        return e;
    }
    static catbuild::EmojiRenderer* renderer;
};
catbuild::EmojiRenderer* EmojiConversion::renderer = nullptr;

struct GlyphCase
{
    const char* name;
    std::vector<uint32_t> glyph;
    int grid;
    int type;
};

TEST_F(EmojiConversion, GlyphsBecomeWellNumberedPicturesAtTheirGrid)
{
    const GlyphCase cases[] = {
        {"cat face", {0x1F431}, 24, 1},
        {"flag of France (two code points)", {0x1F1EB, 0x1F1F7}, 32, 7},
        {"rainbow flag (ZWJ sequence)", {0x1F3F3, 0xFE0F, 0x200D, 0x1F308}, 40, 7},
        {"racing car (wide)", {0x1F3CE}, 64, 4},
        {"grinning face as a half picture, odd grid", {0x1F600}, 31, 98},
        {"butterfly as a half picture", {0x1F98B}, 48, 98},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        picfile::PictureData p;
        std::string why;
        ASSERT_TRUE(catbuild::GlyphToPicture(*renderer, Entry(c.glyph, c.grid, c.type), p, &why)) << why;
        ExpectWellNumbered(p, 40);
        EXPECT_LE(std::max(p.width, p.height), c.grid + 1);
        EXPECT_GE(std::min(p.width, p.height), 12);
        EXPECT_GT(std::count(p.cells.begin(), p.cells.end(), 0), 0) << "emoji have transparent corners";
        if (c.type == 98) {
            EXPECT_TRUE(MirrorSymmetric(p));
            EXPECT_EQ(p.width % 2, 0);
        }
    }
}

TEST_F(EmojiConversion, SequencesTheFontCannotDrawAsOneGlyphAreRefused)
{
    const std::vector<std::vector<uint32_t>> bad = {{0xE000}, {0x1F431, 0x1F436}, {0x41}};
    for (const auto& glyph : bad) {
        picfile::PictureData p;
        std::string why;
        EXPECT_FALSE(catbuild::GlyphToPicture(*renderer, Entry(glyph, 32), p, &why))
            << catbuild::GlyphToString(glyph);
        EXPECT_FALSE(why.empty());
    }
}

} // namespace
