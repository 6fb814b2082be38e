// A window resized in the middle of a visit: the real game, headless, plays
// one visit twice, once with the window turned from 720 × 1280 into a wide
// 1280 × 720 after the board opened. The frame is letterboxed, the script's
// points go through the same letterbox, and the works file left behind is
// the same byte for byte; the wide shot shows the board between light bars.
#include "GameRun.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

using namespace testsupport;

using namespace e2e;

namespace {

const char* const kPicture = "60001";

// The visit; `at` maps a point of the 720 × 1280 window to the window the run has.
std::string Visit(bool resize, const std::function<std::string(float, float)>& at)
{
    std::string s = "wait 3.6\ntap @board/palette/color2\nwait 1.5\n";
    if (resize) s += "resize 1280 720\nwait 0.2\nshot wide.png\n";
    s += "press " + at(567, 740) + " 0.3\nwait 0.3\n";
    s += "tap @board/tools/paint\nwait 0.1\ntap " + at(484, 825) + "\nwait 1.5\n";
    s += "tap @board/tools/tip\nwait 0.8\ntap @board/tools/zoom\nwait 0.8\n";
    s += "tap @board/top/back\nwait 1.0\n";
    return s;
}

TEST(WindowResize, AResizeMidVisitKeepsTheBoardAndItsWork)
{
    std::function<std::string(float, float)> plain = [](float x, float y) {
        return std::to_string(x) + " " + std::to_string(y);
    };
    // 720 × 1280 into 1280 × 720: scaled by 720 / 1280, centred across.
    const float k = 720.f / 1280.f, left = (1280 - 720 * k) * 0.5f;
    std::function<std::string(float, float)> wide = [&](float x, float y) {
        return std::to_string(left + x * k) + " " + std::to_string(y * k);
    };

    Sandbox runs[2];
    std::string works[2];
    for (int i = 0; i < 2; ++i) {
        runs[i].seedTutorialShown();
        const fs::path script = runs[i].writeScript("visit.txt", Visit(i == 1, i == 1 ? wide : plain));
        RunResult r = runs[i].game({"--headless", "--window", "720x1280", "--lang", "en", "--open-picture",
                                    kPicture, "--script", script.string()},
                                   120);
        ASSERT_EQ(r.status, 0) << r.err;
        works[i] = ReadFile(runs[i].writable() / "myworks" / "mydata" / (std::string(kPicture) + ".zb"));
    }
    ASSERT_FALSE(works[0].empty()) << "the visit painted nothing";
    EXPECT_EQ(works[0], works[1]) << "the resize changed what the visit left behind";

    te::Image shot;
    ASSERT_TRUE(LoadShot(runs[1].shots() / "wide.png", shot));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // The bars are the menu's light colour, never black; the frame's middle is the board's white page.
    for (int x : {20, 1260}) {
        const uint8_t* p = shot.pixel(x, 360);
        EXPECT_EQ(int(p[0]) * 65536 + int(p[1]) * 256 + int(p[2]), 236 * 65536 + 249 * 256 + 255) << x;
    }
    const uint8_t* edge = shot.pixel(int(left) + 4, 10);
    EXPECT_EQ(int(edge[0]) + int(edge[1]) + int(edge[2]), 3 * 255);
}

} // namespace
