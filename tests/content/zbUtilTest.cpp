// The text splitters, formatting, float checks, integer access, the bounded
// byte reader and the safe writer.
#include "content/zbUtil.h"
#include "content/ByteReader.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <climits>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

using Table = std::vector<std::vector<std::string>>;

struct CsvCase
{
    const char* name;
    std::string text;
    char separator;
    Table rows;
};

TEST(ParseCsv, SplitsRowsAndCells)
{
    const CsvCase cases[] = {
        {"crlf", "a,b\r\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"last row ending in an empty cell is dropped", "a,b\nc,", ',', {{"a", "b"}}},
        {"last row without line feed is kept", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"hash is a line break", "1|two#words\n", '|', {{"1", "two\nwords"}}},
        {"single line feed", "\n", ',', {{""}}},
        {"empty buffer", "", ',', {}},
        {"line feed wins over a line-feed separator", "a\nb\n", '\n', {{"a"}, {"b"}}},
        {"quotes and spaces stay", "\"x\", y\n", ',', {{"\"x\"", " y"}}},
        {"empty line in the middle", "a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
    };
    for (const CsvCase& c : cases) {
        Table table;
        zbUtil::ParseCsv(table, reinterpret_cast<const unsigned char*>(c.text.data()), int(c.text.size()),
                         c.separator);
        EXPECT_EQ(table, c.rows) << c.name;
    }
}

TEST(ParseCsv, AppendsToTheTable)
{
    Table table{{"kept"}};
    const std::string text = "x\n";
    zbUtil::ParseCsv(table, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()), ',');
    EXPECT_EQ(table, (Table{{"kept"}, {"x"}}));
}

TEST(SplitString, ConvertsPieces)
{
    const struct
    {
        std::string text;
        std::vector<int> numbers;
    } cases[] = {
        {"3,,5", {3, 0, 5}},     {"3,5,", {3, 5}}, {"1\n2,3", {12, 3}},
        {" 7,x,-2", {7, 0, -2}}, {"", {}},         {"4a,\r9", {4, 9}},
    };
    for (const auto& c : cases) {
        std::vector<int> numbers{99};
        zbUtil::SplitString(c.text, ',', numbers);
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
}

TEST(Formatting, TrimTakesBlanksOffBothEndsOnly)
{
    const struct
    {
        const char *text, *trimmed;
    } cases[] = {
        {"  a b\t\r", "a b"}, {"\r\n", "\n"}, {" \t\r ", ""}, {"", ""}, {"x", "x"}, {"\ta\r\nb ", "a\r\nb"},
    };
    for (const auto& c : cases) EXPECT_EQ(zbUtil::Trim(c.text), c.trimmed) << c.text;
}

TEST(Formatting, I2strAndFloats)
{
    EXPECT_EQ(zbUtil::i2str(-7), "-7");
    EXPECT_EQ(zbUtil::i2str(0), "0");
    EXPECT_EQ(zbUtil::i2str(INT_MIN), "-2147483648");
    EXPECT_TRUE(zbUtil::FloatIsEqual(1.0f, 1.0000001f));
    EXPECT_FALSE(zbUtil::FloatIsEqual(1.0f, 1.000001f));
    EXPECT_TRUE(zbUtil::IsEqualZero(-1e-7f));
    EXPECT_FALSE(zbUtil::IsEqualZero(2e-7f));
}

TEST(Formatting, FillInEveryPlaceholder)
{
    const struct
    {
        const char *text, *value, *filled;
    } cases[] = {
        {"Saved in {place}", "Pictures › Tintabel", "Saved in Pictures › Tintabel"},
        {"{place}：已保存", "图片", "图片：已保存"},
        {"{place} and {place}", "x", "x and x"},
        {"no placeholder", "x", "no placeholder"},
        {"{place}", "{place}", "{place}"}, // a value is not filled in again
        {"{plac} {place", "x", "{plac} {place"},
    };
    for (const auto& c : cases) EXPECT_EQ(zbUtil::FillIn(c.text, "place", c.value), c.filled) << c.text;
}

TEST(Integers, LittleEndianAtAnyOffset)
{
    unsigned char buf[9] = {};
    int at = 1; // deliberately unaligned
    EXPECT_EQ(zbUtil::Write<int>(buf, at, -2), 5);
    zbUtil::Write<int>(buf, at, 0x01020304);
    const unsigned char expected[9] = {0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(0, memcmp(buf, expected, 9));
    at = 1;
    EXPECT_EQ(zbUtil::Read<int>(buf, at), -2);
    EXPECT_EQ(zbUtil::Read<int>(buf, at), 0x01020304);
    EXPECT_EQ(at, 9);
}

TEST(ByteReader, ReadsInOrderAndNeverPastTheEnd)
{
    const unsigned char bytes[10] = {0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f'};
    zbUtil::ByteReader in(bytes, sizeof bytes);
    EXPECT_TRUE(in.has(10));
    EXPECT_FALSE(in.has(11));
    EXPECT_EQ(in.word(), -2);
    const uint8_t* ab = in.take(2);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(std::string(ab, ab + 2), "ab");
    unsigned char two[2] = {};
    in.copy(two, sizeof two, 3); // keeps what fits, skips all three
    EXPECT_EQ(std::string(two, two + 2), "cd");
    EXPECT_EQ(in.left(), 1u);

    // Short reads answer safely and leave the reader at the end.
    EXPECT_EQ(in.word(), 0);
    EXPECT_EQ(in.left(), 0u);
    EXPECT_EQ(in.take(1), nullptr);
    in.copy(two, sizeof two, 5);
    EXPECT_EQ(in.left(), 0u);
    EXPECT_EQ(zbUtil::ByteReader(nullptr, 8).left(), 0u);
}

TEST(Clock, ReadingsAgree)
{
    const int sec = zbUtil::GetTimeSec();
    const int hour = zbUtil::GetTimeHour();
    EXPECT_LE(std::abs(hour - sec / 3600), 1);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int day = zbUtil::GetYearMonthDay();
    EXPECT_EQ(day / 1000, local.tm_year);
    EXPECT_GE(zbUtil::GetMonthDay(), 1);
    EXPECT_LE(zbUtil::GetMonthDay(), 31);
}

class WriteFileTest : public ::testing::Test
{
protected:
    TempDir dir;
    bool write(const std::string& path, const std::string& text)
    {
        return zbUtil::WriteFile(path.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                                 int(text.size()));
    }
    std::string read(const std::string& path)
    {
        auto b = ReadBytes(path);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(WriteFileTest, ReplacesTheTargetAndLeavesNoTemporary)
{
    const std::string path = dir / "game.dat";
    ASSERT_TRUE(write(path, "old"));
    ASSERT_TRUE(write(path, "new contents"));
    EXPECT_EQ(read(path), "new contents");
    EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
    ASSERT_TRUE(write(path, ""));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(WriteFileTest, MissingDirectoryCreatesNothing)
{
    EXPECT_FALSE(write(dir / "nope/game.dat", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nope"));
}

TEST_F(WriteFileTest, FullDiskLeavesTheTargetUntouched)
{
    // The temporary is a link to /dev/full, where every write fails for lack of space.
    const std::string path = dir / "setting.data";
    ASSERT_TRUE(write(path, "precious"));
    std::filesystem::create_symlink("/dev/full", path + ".temp");
    EXPECT_FALSE(write(path, "replacement"));
    EXPECT_EQ(read(path), "precious");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".temp")));
}

TEST_F(WriteFileTest, FailedRenameKeepsWhatWasThere)
{
    // A directory in the target's place cannot be replaced by a file.
    const std::string path = dir / "photos.data";
    std::filesystem::create_directory(path);
    WriteBytes(path + "/inside", {1, 2, 3});
    EXPECT_FALSE(write(path, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(path + "/inside"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
}

TEST_F(WriteFileTest, RefusesBadArguments)
{
    const unsigned char byte = 1;
    EXPECT_FALSE(zbUtil::WriteFile(nullptr, &byte, 1));
    EXPECT_FALSE(zbUtil::WriteFile("", &byte, 1));
    EXPECT_FALSE(zbUtil::WriteFile((dir / "a").c_str(), &byte, -1));
    EXPECT_FALSE(zbUtil::WriteFile((dir / "a").c_str(), nullptr, 4));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

} // namespace
