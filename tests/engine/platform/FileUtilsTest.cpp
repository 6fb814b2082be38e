#include "engine/platform/FileUtils.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

class MapSource : public te::FileSource
{
public:
    std::map<std::string, std::vector<uint8_t>> files;
    bool contains(const std::string& name) const override { return files.count(name) != 0; }
    std::vector<uint8_t> read(const std::string& name) const override
    {
        auto it = files.find(name);
        return it == files.end() ? std::vector<uint8_t>{} : it->second;
    }
};

class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root =
            fs::temp_directory_path() /
            ("te_fileutils_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        a = root.string() + "/a/";
        b = root.string() + "/b/";
        fu.setFileSource(nullptr);
        fu.setSearchPaths({a, b});
    }
    void TearDown() override
    {
        fu.setFileSource(nullptr);
        fu.setSearchPaths({});
        fs::remove_all(root);
    }
    te::FileUtils& fu = te::FileUtils::instance();
    fs::path root;
    std::string a, b;
};

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithSeparator)
{
    fu.setWritablePath(root.string());
    EXPECT_EQ(fu.writablePath(), root.string() + "/");
    fu.setWritablePath(root.string() + "/");
    EXPECT_EQ(fu.writablePath(), root.string() + "/");
    fu.setWritablePath("");
    EXPECT_EQ(fu.writablePath().back(), '/');
}

TEST_F(FileUtilsTest, RelativeWritablePathIsMadeAbsolute)
{
    // Names joined onto the writable path must not be resolved against it twice.
    fu.setWritablePath("some/dir");
    EXPECT_EQ(fu.writablePath(), (fs::current_path() / "some/dir").string() + "/");
    fu.setWritablePath(root.string());
}

TEST_F(FileUtilsTest, ResolutionOrderAndFrontInsertion)
{
    WriteFile(b + "res/x.txt", "from b");
    EXPECT_EQ(fu.fullPathForFilename("res/x.txt"), b + "res/x.txt");
    EXPECT_EQ(fu.fullPathForFilename(""), "");
    EXPECT_EQ(fu.fullPathForFilename("res/missing.txt"), "");
    EXPECT_EQ(fu.fullPathForFilename("/abs/nowhere"), "/abs/nowhere");

    // A path inserted at the front wins, and the cache does not keep the old answer.
    std::string front = root.string() + "/front";
    WriteFile(front + "/res/x.txt", "from front");
    fu.addSearchPath(front, true);
    EXPECT_EQ(fu.searchPaths().front(), front + "/");
    EXPECT_EQ(fu.fullPathForFilename("res/x.txt"), front + "/res/x.txt");
    EXPECT_EQ(fu.getStringFromFile("res/x.txt"), "from front");

    // Adding a present path at the back changes nothing.
    size_t count = fu.searchPaths().size();
    fu.addSearchPath(a);
    EXPECT_EQ(fu.searchPaths().size(), count);
}

TEST_F(FileUtilsTest, CacheKeepsAnswerUntilDropped)
{
    WriteFile(b + "t.txt", "b");
    EXPECT_EQ(fu.fullPathForFilename("t.txt"), b + "t.txt");
    WriteFile(a + "t.txt", "a"); // would now win, but the cached answer stands
    EXPECT_EQ(fu.fullPathForFilename("t.txt"), b + "t.txt");
    fu.removeCachedPath("t.txt");
    EXPECT_EQ(fu.fullPathForFilename("t.txt"), a + "t.txt");

    // Removing the resolved file forgets it; the next answer is the other copy.
    EXPECT_TRUE(fu.removeFile(a + "t.txt"));
    EXPECT_EQ(fu.fullPathForFilename("t.txt"), b + "t.txt");
    // A misses is not cached: a file downloaded later is found.
    EXPECT_FALSE(fu.isFileExist("later.txt"));
    WriteFile(b + "later.txt", "x");
    EXPECT_TRUE(fu.isFileExist("later.txt"));
}

TEST_F(FileUtilsTest, FileSourceComesFirstWithExactNames)
{
    WriteFile(a + "res/p.txt", "disk");
    MapSource source;
    source.files["res/p.txt"] = {'p', 'a', 'c', 'k'};
    fu.setFileSource(&source);
    EXPECT_EQ(fu.fullPathForFilename("res/p.txt"), "res/p.txt");
    EXPECT_EQ(fu.getStringFromFile("res/p.txt"), "pack");
    EXPECT_TRUE(fu.isFileExist("res/p.txt"));
    // No normalisation: another spelling goes to disk.
    EXPECT_EQ(fu.getStringFromFile("res//p.txt"), "disk");
    EXPECT_EQ(fu.getStringFromFile(a + "res/p.txt"), "disk");
    fu.setFileSource(nullptr);
    EXPECT_EQ(fu.getStringFromFile("res/p.txt"), "disk");
}

// A pack that reads its own archive through FileUtils must not deadlock it.
class ReentrantSource : public te::FileSource
{
public:
    std::string archive;
    bool contains(const std::string& name) const override
    {
        return name == "inner.txt" && te::FileUtils::instance().isFileExist(archive);
    }
    std::vector<uint8_t> read(const std::string& name) const override
    {
        return contains(name) ? te::FileUtils::instance().getDataFromFile(archive) : std::vector<uint8_t>{};
    }
};

TEST_F(FileUtilsTest, FileSourceMayReadThroughFileUtils)
{
    WriteFile(a + "archive.bin", "packed");
    ReentrantSource source;
    source.archive = a + "archive.bin";
    fu.setFileSource(&source);
    EXPECT_EQ(fu.fullPathForFilename("inner.txt"), "inner.txt");
    EXPECT_EQ(fu.getStringFromFile("inner.txt"), "packed");
}

TEST_F(FileUtilsTest, ReadsAndDirectories)
{
    std::string bin("\0\1\2\xff", 4);
    WriteFile(a + "bin.dat", bin);
    EXPECT_EQ(fu.getDataFromFile("bin.dat"), std::vector<uint8_t>({0, 1, 2, 0xff}));
    EXPECT_TRUE(fu.getDataFromFile("nothing").empty());
    EXPECT_TRUE(fu.getDataFromFile("").empty());
    fs::create_directories(a + "adir");
    EXPECT_TRUE(fu.getDataFromFile("adir").empty()); // a directory is not a file
    EXPECT_FALSE(fu.isFileExist("adir"));

    std::string deep = root.string() + "/x/y/z";
    EXPECT_FALSE(fu.isDirectoryExist(deep));
    EXPECT_TRUE(fu.createDirectory(deep));
    EXPECT_TRUE(fu.createDirectory(deep)); // already there
    EXPECT_TRUE(fu.isDirectoryExist(deep));
    WriteFile(deep + "/f", "f");
    EXPECT_FALSE(fu.removeFile(deep)); // removeFile leaves directories alone
    EXPECT_TRUE(fu.removeDirectory(root.string() + "/x"));
    EXPECT_FALSE(fu.isDirectoryExist(deep));
    EXPECT_FALSE(fu.removeFile(deep + "/f"));
    EXPECT_FALSE(fu.createDirectory(a + "bin.dat/sub")); // a file blocks the way
}

} // namespace
