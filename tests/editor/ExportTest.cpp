// The square cut around a drawing, its images, and where a reopened one lands.
#include "editor/logic/EditorDocument.h"
#include "editor/logic/ExportSquare.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const Rgb kRed{213, 10, 22};

TEST(ExportSquare, RectRangeCases)
{
    struct Case
    {
        const char* name;
        int x0, x1, y0, y1; // a filled block; x0 > x1 for none
        int x, y, width, height;
    } cases[] = {
        {"one cell", 10, 10, 10, 10, 10, 10, 1, 1},
        {"x 0..19, y 40..44: widened and squared", 0, 19, 40, 44, 0, 32, 21, 21},
        {"touching the right edge", 90, 99, 0, 0, 90, -4, 10, 10},
        {"empty", 1, 0, 0, 0, 110, 110, -120, -120},
    };
    for (const Case& c : cases) {
        auto doc = std::make_unique<EditorDocument>();
        for (int x = c.x0; x <= c.x1; ++x) {
            for (int y = c.y0; y <= c.y1; ++y) doc->Paint(x, y, kRed);
        }
        const RectRange r = GetRectRange(doc->GetCanvas());
        EXPECT_EQ(r.x, c.x) << c.name;
        EXPECT_EQ(r.y, c.y) << c.name;
        EXPECT_EQ(r.width, c.width) << c.name;
        EXPECT_EQ(r.height, c.height) << c.name;
    }
}

TEST(ExportSquare, ImageIsTheSquareWithClearOutsideAndWhiteInThePng)
{
    auto doc = std::make_unique<EditorDocument>();
    for (int x = 90; x <= 99; ++x) doc->Paint(x, 0, kRed);
    const RectRange r = GetRectRange(doc->GetCanvas());
    const ImageBuffer rgba = GetImage(doc->GetCanvas(), r);
    ASSERT_EQ(rgba.width, 10);
    ASSERT_EQ(rgba.height, 10);
    // Rows from the top: the square runs from y = -4 to 5, so y = 0 is row 5.
    const uint8_t* painted = rgba.At(0, 5);
    EXPECT_EQ(painted[0], 213);
    EXPECT_EQ(painted[3], 255);
    EXPECT_EQ(rgba.At(0, 9)[3], 0); // below the canvas
    const ImageBuffer rgb = ToRgbOnWhite(rgba);
    EXPECT_EQ(rgb.channels, 3);
    EXPECT_EQ(rgb.At(0, 9)[0], 255);
    EXPECT_EQ(rgb.At(3, 5)[1], 10);

    EXPECT_EQ(GetImage(Canvas(), GetRectRange(Canvas())).width, 0);
    EXPECT_FALSE(ToRgbOnWhite(ImageBuffer{}).Valid());
}

TEST(ExportSquare, ReopenedPictureLandsCentred)
{
    auto doc = std::make_unique<EditorDocument>();
    doc->Paint(10, 10, kRed);
    const ImageBuffer png = ToRgbOnWhite(GetImage(doc->GetCanvas(), GetRectRange(doc->GetCanvas())));
    auto reopened = std::make_unique<EditorDocument>();
    reopened->PushImage(png, ReopenOrigin(png.width), ReopenOrigin(png.height));
    EXPECT_EQ(reopened->GetCanvas().At(49, 49), kRed);
    EXPECT_EQ(ReopenOrigin(21), 39); // (int)(50 - 10.5)
    EXPECT_EQ(ReopenOrigin(100), 0);
}

} // namespace
