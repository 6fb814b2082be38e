#include "content/DesignFit.h"

#include <gtest/gtest.h>

TEST(DesignFit, FramesOfEveryShape)
{
    struct Case
    {
        float fw, fh, width, height;
    } cases[] = {
        {1080, 1920, 720, 1280},       // 9:16
        {720, 1280, 720, 1280},        //
        {1080, 2340, 720, 1560},       // tall phone
        {720, 1440, 720, 1440},        // exactly 1:2 keeps the width
        {1080, 2160, 720, 1440},       //
        {1080, 2040, 677.647f, 1280},  // between 1:2 and 9:16 the width drops below 720
        {1536, 2048, 960, 1280},       // tablet
        {2048, 1536, 1706.667f, 1280}, // landscape
        {1001, 2000, 640.64f, 1280},   // just above the threshold
        {1000, 2000, 720, 1440},       // just at it
    };
    for (const Case& c : cases) {
        DesignSize size = FitDesignResolution(c.fw, c.fh);
        EXPECT_NEAR(size.width, c.width, 0.001f) << c.fw << "x" << c.fh;
        EXPECT_NEAR(size.height, c.height, 0.001f) << c.fw << "x" << c.fh;
        // Same aspect as the frame, so the no-border scale crops nothing.
        EXPECT_NEAR(size.width / size.height, c.fw / c.fh, 1e-5f);
    }
}
