#include "pack/ResourcePack.h"
#include "PackFixture.h"
#include "pack/PackBuilder.h"

#include <gtest/gtest.h>

using namespace packtest;

namespace {
const std::vector<uint8_t> kPng = {137, 80, 78, 71, 13, 10, 26, 10, 'I', 'H', 'D', 'R'};

std::vector<uint8_t> Built(const std::vector<PackFile>& files)
{
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(BuildPack(files, out, error)) << error;
    return out;
}

uint32_t WordAt(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
} // namespace

TEST(ResourcePack, ServesBuiltFilesByTheirExactNames)
{
    const std::vector<PackFile> files = {
        {"res/draw_tool.csb", Bytes("{\"layout\":1}")},
        {"thumbnail/60001.png", kPng},
        {"res/LOGO.PNG", Bytes("not a png")},
        {"res/empty.txt", {}},
    };
    ResourcePack pack;
    const std::vector<uint8_t> file = Built(files);
    ASSERT_TRUE(pack.loadFile(file.data(), file.size()));
    ASSERT_EQ(pack.entries().size(), files.size());

    struct Case
    {
        std::string name;
        std::vector<uint8_t> served;
        bool present;
    };
    const Case cases[] = {
        {"res/draw_tool.csb", Bytes("{\"layout\":1}"), true},
        {"thumbnail/60001.png", kPng, true},        // signature put back: 8 bytes longer than stored
        {"res/LOGO.PNG", Bytes("not a png"), true}, // upper-case ending gets no signature
        {"res/empty.txt", {}, true},
        {"thumbnail/60001.PNG", {}, false}, // case as written, no normalisation
        {"Res/draw_tool.csb", {}, false},
        {"/res/draw_tool.csb", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack.contains(c.name), c.present) << c.name;
        EXPECT_EQ(pack.read(c.name), c.served) << c.name;
    }
    EXPECT_EQ(pack.find("thumbnail/60001.png")->size, int32_t(kPng.size() - 8));
}

TEST(PackBuilder, WritesTheLayoutTheReaderExpects)
{
    const std::vector<PackFile> files = {{"a.png", kPng}, {"b", Bytes("xyz")}};
    const std::vector<uint8_t> file = Built(files);
    const uint32_t inflatedLength = WordAt(file, 4);
    std::vector<uint8_t> inflated(inflatedLength);
    uLongf got = inflatedLength;
    ASSERT_EQ(uncompress(inflated.data(), &got, file.data() + 8, uLong(file.size() - 8)), Z_OK);
    ASSERT_EQ(got, inflatedLength);

    EXPECT_EQ(WordAt(inflated, 0), 12u); // L = 12 × (entries − 1)
    EXPECT_EQ(WordAt(inflated, 4), Crc("a.png"));
    EXPECT_EQ(WordAt(inflated, 8), 28u); // data follows the two entries
    EXPECT_EQ(WordAt(inflated, 12), 4u); // "IHDR" without the signature
    EXPECT_EQ(WordAt(inflated, 16), Crc("b"));
    EXPECT_EQ(WordAt(inflated, 20), 32u);
    EXPECT_EQ(WordAt(inflated, 24), 3u);
    EXPECT_EQ(std::string(inflated.begin() + 28, inflated.end()), "IHDRxyz");
    EXPECT_EQ(inflatedLength, 35u);
}

TEST(PackBuilder, RefusesPacksItCouldNotServeBack)
{
    struct Case
    {
        const char* what;
        std::vector<PackFile> files;
        std::string mustMention;
    };
    const Case cases[] = {
        {"two names with one CRC-32",
         {{"plumless", Bytes("1")}, {"buckeroo", Bytes("2")}},
         "\"plumless\" and \"buckeroo\""},
        {"the same name twice", {{"a", Bytes("1")}, {"a", Bytes("2")}}, "\"a\""},
        {"png without its signature", {{"x.png", Bytes("IHDR")}}, "\"x.png\""},
        {"nothing to pack", {}, "at least one"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out = {1};
        std::string error;
        EXPECT_FALSE(BuildPack(c.files, out, error)) << c.what;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

// Packs from another writer: the reader must index exactly floor(L / 12) + 1
// entries, keep the first entry of a key and never copy from outside the pack.
TEST(ResourcePack, IndexesForeignDirectoriesSafely)
{
    const uint32_t a = Crc("a"), b = Crc("b"), c = Crc("c");
    struct Case
    {
        const char* what;
        int32_t L;
        std::vector<RawEntry> entries;
        std::vector<uint8_t> data;
        std::vector<std::pair<std::string, std::string>> served; // name → bytes ("" = absent)
    };
    // Data of two- and three-entry packs starts at 28 and 40.
    const Case cases[] = {
        {"L = 12 × (n − 1)", 12, {{a, 28, 2}, {b, 30, 1}}, Bytes("AAB"), {{"a", "AA"}, {"b", "B"}}},
        {"L not a multiple of 12", 23, {{a, 28, 2}, {b, 30, 1}}, Bytes("AAB"), {{"a", "AA"}, {"b", "B"}}},
        {"L = 0 reads one entry", 0, {{a, 28, 2}, {b, 30, 1}}, Bytes("AAB"), {{"a", "AA"}, {"b", ""}}},
        {"first entry of a key wins", 12, {{a, 28, 1}, {a, 29, 1}}, Bytes("XY"), {{"a", "X"}}},
        {"entry past the end is dropped",
         24,
         {{a, 40, 1}, {b, 40, 100}, {c, -4, 2}},
         Bytes("Z"),
         {{"a", "Z"}, {"b", ""}, {"c", ""}}},
        {"negative size is dropped", 12, {{a, 28, -1}, {b, 28, 1}}, Bytes("Q"), {{"a", ""}, {"b", "Q"}}},
        {"L beyond the pack stops at its end", 0x7fffffff, {{a, 16, 1}}, Bytes("Q"), {{"a", "Q"}}},
    };
    for (const Case& k : cases) {
        ResourcePack pack;
        const std::vector<uint8_t> file = FileOf(Inflated(k.L, k.entries, k.data));
        pack.loadFile(file.data(), file.size());
        for (const auto& [name, bytes] : k.served) {
            EXPECT_EQ(pack.contains(name), !bytes.empty()) << k.what << " " << name;
            EXPECT_EQ(pack.read(name), Bytes(bytes)) << k.what << " " << name;
        }
    }
}

TEST(ResourcePack, DamagedFilesLeaveItEmpty)
{
    const std::vector<uint8_t> good = FileOf(Inflated(0, {{Crc("a"), 16, 0}}, {}));
    std::vector<uint8_t> wrongLength = good;
    wrongLength[4] += 1;
    std::vector<uint8_t> corrupt = good;
    corrupt[good.size() - 2] ^= 0xFF;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"declared length differs", wrongLength},
        {"corrupt stream", corrupt},
        {"negative L", FileOf(Inflated(-5, {{Crc("a"), 16, 0}}, {}))},
        {"pack shorter than a word", FileOf({1, 2})},
        {"L promises an entry that is not there", FileOf(Inflated(0, {}, {}))},
    };
    for (const Case& c : cases) {
        ResourcePack pack;
        EXPECT_FALSE(pack.loadFile(c.file.data(), c.file.size())) << c.what;
        EXPECT_TRUE(pack.empty()) << c.what;
        EXPECT_FALSE(pack.contains("a")) << c.what;
    }
}
