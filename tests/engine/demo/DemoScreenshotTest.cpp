// Runs engine-demo headless with a script and checks a few pixels of each
// screenshot with a tolerance. On a failure the actual image is kept beside an
// "expected" copy that has the expected colours painted over the probes.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct Probe
{
    const char* what;
    int x, y; // window pixels of the 360 × 640 run
    uint8_t r, g, b;
};

struct Ink
{
    const char* what;
    int x0, y0, x1, y1; // a window rectangle that must hold text
};

constexpr int kTolerance = 16;
const uint8_t kBg[3] = {30, 34, 48};

// One folder per test: CTest may run the tests of this file side by side.
fs::path outputDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(TINTABEL_OUT_DIR).parent_path() / "tests" / "engine_demo_shots" /
           (info ? info->name() : "run");
}

class DemoRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::path dir = outputDir();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string cmd = std::string("\"") + TINTABEL_OUT_DIR +
                          "/engine-demo\" --headless --window 360x640 --script \"" + DEMO_SCRIPT +
                          "\" --screenshots \"" + dir.string() + "\"";
        status = std::system(cmd.c_str());
    }
    int status = -1;

    static void check(const char* shot, const std::vector<Probe>& probes, const std::vector<Ink>& inks)
    {
        te::Image img;
        fs::path path = outputDir() / shot;
        ASSERT_TRUE(te::loadPngFile(path.string(), img)) << path;
        ASSERT_EQ(img.width, 360);
        ASSERT_EQ(img.height, 640);
        bool failed = false;
        for (const Probe& p : probes) {
            const uint8_t* px = img.pixel(p.x, p.y);
            bool ok = std::abs(px[0] - p.r) <= kTolerance && std::abs(px[1] - p.g) <= kTolerance &&
                      std::abs(px[2] - p.b) <= kTolerance;
            EXPECT_TRUE(ok) << shot << ": " << p.what << " at (" << p.x << ", " << p.y << ") is "
                            << int(px[0]) << "," << int(px[1]) << "," << int(px[2]) << ", expected "
                            << int(p.r) << "," << int(p.g) << "," << int(p.b);
            failed = failed || !ok;
        }
        for (const Ink& k : inks) {
            int ink = 0;
            for (int y = k.y0; y < k.y1; ++y)
                for (int x = k.x0; x < k.x1; ++x) {
                    const uint8_t* px = img.pixel(x, y);
                    ink +=
                        std::abs(px[0] - kBg[0]) + std::abs(px[1] - kBg[1]) + std::abs(px[2] - kBg[2]) > 120;
                }
            int area = (k.x1 - k.x0) * (k.y1 - k.y0);
            bool ok = ink > area / 20 && ink < area * 3 / 4;
            EXPECT_TRUE(ok) << shot << ": " << k.what << " has " << ink << " inked pixels of " << area;
            failed = failed || !ok;
        }
        if (!failed) return;
        te::Image expected = img;
        for (const Probe& p : probes)
            for (int y = std::max(0, p.y - 4); y <= std::min(img.height - 1, p.y + 4); ++y)
                for (int x = std::max(0, p.x - 4); x <= std::min(img.width - 1, p.x + 4); ++x) {
                    uint8_t* px = expected.pixel(x, y);
                    px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = 255;
                }
        std::string stem = (outputDir() / fs::path(shot).stem()).string();
        te::savePngFile(stem + "_actual.png", img, false);
        te::savePngFile(stem + "_expected.png", expected, false);
        ADD_FAILURE() << "kept " << stem << "_actual.png and " << stem << "_expected.png";
    }
};

// Shared by every shot: the frame around the widgets.
std::vector<Probe> common()
{
    return {
        {"background", 50, 515, kBg[0], kBg[1], kBg[2]},
        {"first list row", 150, 295, 84, 94, 124},
        {"button face", 200, 520, 250, 196, 60},
        {"button rim", 192, 510, 200, 140, 30},
    };
}

const std::vector<Ink> kLabels = {
    {"title", 100, 14, 260, 40},
    {"Chinese, simplified", 90, 52, 180, 70},
    {"Chinese, traditional", 90, 73, 180, 91},
    {"Russian", 90, 199, 250, 217},
    {"Japanese", 90, 220, 180, 238},
    {"Korean", 90, 241, 190, 259},
};

TEST_F(DemoRun, RunsHeadlessAndExits)
{
    EXPECT_EQ(status, 0);
}

TEST_F(DemoRun, StartShowsLabelsListAndFirstPage)
{
    auto probes = common();
    probes.push_back({"page 1", 210, 315, 70, 130, 180});
    check("start.png", probes, kLabels);
}

TEST_F(DemoRun, SwipeAndButtonTurnPages)
{
    auto second = common();
    second.push_back({"page 2", 210, 315, 60, 170, 110});
    check("page2.png", second, {});
    auto third = common();
    third.push_back({"page 3", 210, 315, 200, 120, 50});
    check("page3.png", third, {});
}

} // namespace
