// The window's remembered placement: the file's round trip, damaged files
// ignored whole, and a placement fitted to the displays that exist now.
#include "host/desktop/WindowState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string TempPath(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("window_state_" + std::to_string(::getpid()));
    fs::remove_all(dir / name);
    return (dir / "config" / name).string();
}

bool Same(const te::WindowPlacement& a, const te::WindowPlacement& b)
{
    return a.width == b.width && a.height == b.height && a.positioned == b.positioned &&
           (!a.positioned || (a.x == b.x && a.y == b.y)) && a.maximised == b.maximised &&
           a.fullScreen == b.fullScreen;
}

TEST(WindowState, RoundTripThroughTheFile)
{
    const std::string path = TempPath("window-state");
    te::WindowPlacement placed{1024, 700, true, -1800, 40, false, true};
    te::WindowPlacement centred{540, 960, false, 0, 0, true, false};
    for (const te::WindowPlacement& p : {placed, centred}) {
        ASSERT_TRUE(SaveWindowState(path, p));
        const std::optional<te::WindowPlacement> back = LoadWindowState(path);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(Same(*back, p)) << FormatWindowState(*back);
    }
    // Written whole through a temporary file: nothing else is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) (void)entry, ++files;
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(LoadWindowState(path + ".missing").has_value());
}

TEST(WindowState, ADamagedFileIsIgnoredWhole)
{
    const std::string good = FormatWindowState({800, 600, true, 10, 20, false, false});
    ASSERT_TRUE(ParseWindowState(good).has_value());
    const char* damaged[] = {
        "",
        "tintabel-window 2\nsize 800 600\nmaximised 0\nfullscreen 0\n", // another version
        "tintabel-window 1\nsize 800\nmaximised 0\nfullscreen 0\n",
        "tintabel-window 1\nsize 0 600\nmaximised 0\nfullscreen 0\n",
        "tintabel-window 1\nsize 99999 600\nmaximised 0\nfullscreen 0\n",
        "tintabel-window 1\nsize 800 600\nmaximised 2\nfullscreen 0\n",
        "tintabel-window 1\nsize 800 600\nmaximised 0\n", // cut short
        "tintabel-window 1\nsize 800 600 7\nmaximised 0\nfullscreen 0\n",
        "tintabel-window 1\nsize 800 600\nsize 800 600\nmaximised 0\nfullscreen 0\n",
        "tintabel-window 1\nsize 800 600\nmaximised 0\nfullscreen 0\ncolour blue\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : damaged) EXPECT_FALSE(ParseWindowState(text).has_value()) << text;

    // On disk: a file of garbage, and one far too large to be ours, load as nothing.
    const std::string path = TempPath("damaged");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "tintabel-window 1\nsize 80";
    EXPECT_FALSE(LoadWindowState(path).has_value());
    std::ofstream(path, std::ios::binary) << good << std::string(5000, '\n');
    EXPECT_FALSE(LoadWindowState(path).has_value());
}

TEST(WindowState, FittedToTheDisplaysThereAre)
{
    // Two displays side by side, the second one smaller and lower.
    const std::vector<te::Rect> two = {te::Rect(0, 0, 1920, 1050), te::Rect(1920, 200, 1280, 800)};
    struct Case
    {
        const char* what;
        te::WindowPlacement in;
        bool positioned;
        int width, height;
    };
    const Case cases[] = {
        {"on the first display", {800, 900, true, 100, 50, false, false}, true, 800, 900},
        {"on the second display", {600, 500, true, 2200, 300, false, false}, true, 600, 500},
        {"left of every display", {800, 900, true, -3000, 50, false, false}, false, 800, 900},
        {"below every display", {800, 900, true, 100, 4000, false, false}, false, 800, 900},
        {"its title bar above the second display", {600, 500, true, 2200, 0, false, false}, false, 600, 500},
        {"a grip of the title bar still showing", {800, 900, true, 1850, 10, false, false}, true, 800, 900},
        {"larger than any display", {4000, 3000, true, 0, 0, false, true}, true, 1920, 1050},
        {"never placed", {800, 900, false, 0, 0, false, false}, false, 800, 900},
    };
    for (const Case& c : cases) {
        const te::WindowPlacement out = te::fitToDisplays(c.in, two);
        EXPECT_EQ(out.positioned, c.positioned) << c.what;
        EXPECT_EQ(out.width, c.width) << c.what;
        EXPECT_EQ(out.height, c.height) << c.what;
        EXPECT_EQ(out.fullScreen, c.in.fullScreen) << c.what;
        if (out.positioned) {
            EXPECT_EQ(out.x, c.in.x) << c.what;
        }
    }
    // No display could be measured: the placement stands.
    const te::WindowPlacement off{800, 900, true, -3000, 50, false, false};
    EXPECT_TRUE(Same(te::fitToDisplays(off, {}), off));
}

} // namespace
