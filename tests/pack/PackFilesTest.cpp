#include "pack/PackFiles.h"
#include "PackFixture.h"
#include "engine/platform/FileUtils.h"
#include "pack/PackBuilder.h"
#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace testsupport;

namespace fs = std::filesystem;
using namespace packtest;

// The pack inside the real file utilities: packed names shadow files on disk,
// everything else is found as without the pack.
TEST(PackFiles, PackShadowsDiskAndLeavesOtherNamesAlone)
{
    const fs::path root = fs::temp_directory_path() / ("tintabel_packfiles_" + std::to_string(getpid()));
    const fs::path assets = root / "assets", download = root / "download";
    fs::remove_all(root);
    const std::vector<uint8_t> packedThumb = {137, 80, 78, 71, 13, 10, 26, 10, 'P', 'K'};
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildPack({{"thumbnail/7.png", packedThumb}, {"res/ver1.json", Bytes("{}")}}, file, error));
    WriteBytes(assets / "res/game.data", file);
    WriteBytes(download / "thumbnail/7.png", Bytes("downloaded"));
    WriteBytes(assets / "other.txt", Bytes("from assets"));

    te::FileUtils& fu = te::FileUtils::instance();
    fu.setSearchPaths({download.string(), assets.string()});
    EXPECT_TRUE(zbGetFileData("res/ver1.json").empty()); // nothing before the pack is read
    zbReadData();
    ASSERT_EQ(fu.fileSource(), &GamePack());

    EXPECT_EQ(fu.getDataFromFile("thumbnail/7.png"), packedThumb);
    EXPECT_EQ(fu.fullPathForFilename("thumbnail/7.png"), "thumbnail/7.png");
    EXPECT_TRUE(fu.isFileExist("res/ver1.json"));
    EXPECT_EQ(zbGetFileData("res/ver1.json"), Bytes("{}"));
    EXPECT_TRUE(zbGetFileData("thumbnail/7.PNG").empty());
    EXPECT_EQ(fu.getDataFromFile("other.txt"), Bytes("from assets"));
    // An absolute path never consults the pack.
    const std::string absolute = (download / "thumbnail/7.png").string();
    EXPECT_EQ(fu.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(fu.getDataFromFile(absolute), Bytes("downloaded"));

    // A file written at a new place is found once its cached path is removed.
    EXPECT_EQ(fu.fullPathForFilename("other.txt"), (assets / "other.txt").string());
    WriteBytes(download / "other.txt", Bytes("newer"));
    EXPECT_EQ(fu.fullPathForFilename("other.txt"), (assets / "other.txt").string());
    RemoveCachePath("other.txt");
    EXPECT_EQ(fu.fullPathForFilename("other.txt"), (download / "other.txt").string());

    fu.setFileSource(nullptr);
    fu.setSearchPaths({});
    fs::remove_all(root);
}
