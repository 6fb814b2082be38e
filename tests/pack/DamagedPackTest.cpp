// In a process of its own, since the pack is read once per run: a damaged
// "res/game.data" leaves the game on its plain assets.
#include "PackFixture.h"
#include "engine/platform/FileUtils.h"
#include "pack/PackFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(PackFiles, DamagedPackLeavesThePlainAssets)
{
    const fs::path assets = fs::temp_directory_path() / ("tintabel_damaged_pack_" + std::to_string(getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "res");
    std::vector<uint8_t> file =
        packtest::FileOf(packtest::Inflated(0, {{packtest::Crc("res/a.txt"), 16, 1}}, {'P'}));
    file.resize(file.size() - 3); // cut off the end of the stream
    std::ofstream(assets / "res/game.data", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::ofstream(assets / "res/a.txt") << "plain";

    te::FileUtils& fu = te::FileUtils::instance();
    fu.setSearchPaths({assets.string()});
    zbReadData();
    EXPECT_EQ(fu.fileSource(), nullptr);
    EXPECT_TRUE(zbGetFileData("res/a.txt").empty());
    EXPECT_EQ(fu.getStringFromFile("res/a.txt"), "plain");
    fu.setSearchPaths({});
    fs::remove_all(assets);
}
