// Picture data files: exact layout, both envelopes, every rejection, lookup
// through the search paths and the pack.
#include "picture/PictureFile.h"
#include "engine/platform/FileUtils.h"
#include "support/ByteBuilder.h"
#include "support/Files.h"
#include "support/SmallPicture.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <zlib.h>

using namespace testsupport;

using namespace picfile;

namespace {

// The expected bytes are written out by hand, not taken from the encoder, so a mistake shared by
// writer and reader would still show. The tests below damage this payload by offset.
Bytes SmallPayload()
{
    Bytes b;
    // Five little-endian words put H at byte 8, W at 12 and N at 16, and the palette starts at 20.
    b.i32(1).i32(1).i32(2).i32(3).i32(3); // reserved, step, H, W, N
    // Each colour is a word stored low byte first, so it reads blue, green, red, zero. The third
    // one, 30 20 10 00, is the colour 0x102030.
    b.raw({0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x30, 0x20, 0x10, 0x00});
    // The cell count sits at byte 32 and the cells run from 36 to 41, which makes 42 bytes in all.
    b.i32(6).raw({1, 2, 0, 3, 3, 1});
    return b;
}

// The buffer starts at the largest size zlib may need. compress then sets n to the bytes really
// written, and the buffer is cut to that.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw)
{
    uLongf n = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(n);
    compress(out.data(), &n, raw.data(), uLong(raw.size()));
    out.resize(n);
    return out;
}

// Puts the declared length in front of the compressed payload. It is a separate argument so that
// tests can state a length that does not match.
std::vector<uint8_t> CatalogueFile(uint32_t declared, const std::vector<uint8_t>& payload)
{
    Bytes b;
    b.i32(int32_t(declared)).raw(Deflate(payload));
    return b.data;
}

void ExpectSame(const PictureData& a, const PictureData& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.cells, b.cells);
}

TEST(PicturePayload, WriterFollowsTheByteLayout)
{
    EXPECT_EQ(EncodePayload(SmallPicture()), SmallPayload().data);
    PictureData read;
    ASSERT_TRUE(ReadPayload(SmallPayload().data.data(), SmallPayload().data.size(), read));
    ExpectSame(read, SmallPicture());
    // Colours are numbered from 1, since cell value 0 means background, so color(3) is the third
    // palette entry.
    EXPECT_EQ(read.color(3), (Rgb{0x10, 0x20, 0x30}));
}

TEST(PicturePayload, ForeignFilesRead)
{
    // Another writer: odd reserved words, a top byte in a palette word, bytes after the cells.
    Bytes b;
    // This is a grid of H 1 and W 2 with one colour. The 0xAB is the top byte of the palette word
    // and must not reach the colour, and the three 9s lie past the two cells and are ignored.
    b.i32(7).i32(4).i32(1).i32(2).i32(1).raw({0x11, 0x22, 0x33, 0xAB}).i32(2).raw({1, 0}).raw({9, 9, 9});
    PictureData read;
    std::string error;
    ASSERT_TRUE(ReadPayload(b.data.data(), b.data.size(), read, &error)) << error;
    EXPECT_EQ(read.color(1), (Rgb{0x33, 0x22, 0x11}));
    // The writer drops the top byte again.
    EXPECT_EQ(EncodePayload(read)[23], 0);
}

TEST(PicturePayload, RejectsInconsistentFiles)
{
    // Multi-byte values are patched low byte first: 1025 is 0x0401, so byte 12 gets 01 and byte 13
    // gets 04. Setting the top byte of a word, as at 15 and 19, makes it negative. The cuts at 17
    // and 30 fall before the header ends at 20 and the palette at 32.
    const struct
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"H 0", [](auto& b) { b[8] = 0; }},
        {"W 0", [](auto& b) { b[12] = 0; }},
        {"W negative", [](auto& b) { b[15] = 0x80; }},
        {"W 1025", [](auto& b) { b[12] = 0x01, b[13] = 0x04; }},
        {"N 256", [](auto& b) { b[16] = 0, b[17] = 1; }},
        {"N negative", [](auto& b) { b[19] = 0xFF; }},
        {"L above W x H", [](auto& b) { b[32] = 7; }},
        {"L below W x H", [](auto& b) { b[32] = 5; }},
        {"cell above N", [](auto& b) { b[36 + 4] = 4; }},
        {"cut inside the header", [](auto& b) { b.resize(17); }},
        {"cut inside the palette", [](auto& b) { b.resize(30); }},
        {"cut inside the cells", [](auto& b) { b.pop_back(); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"file above 16 MiB", [](auto& b) { b.resize(kMaxPayloadBytes + 1); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = SmallPayload().data;
        c.damage(bytes);
        // The result starts out filled, so the check for an empty picture proves that a rejected
        // read clears what was there.
        PictureData read = SmallPicture();
        std::string error;
        EXPECT_FALSE(ReadPayload(bytes.data(), bytes.size(), read, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(read.cells.empty() && read.palette.empty() && read.width == 0) << c.name;
    }
}

TEST(PicturePayload, LargestGridIsAccepted)
{
    PictureData p;
    p.width = p.height = kMaxEdge;
    p.palette.assign(kMaxColors, 0x808080);
    // Every cell uses the highest colour number, so this checks that the limits on edge, colour
    // count and cell value are all inclusive.
    p.cells.assign(size_t(kMaxEdge) * kMaxEdge, uint8_t(kMaxColors));
    const auto bytes = EncodePayload(p);
    PictureData read;
    ASSERT_TRUE(ReadPayload(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.cellCount(), kMaxEdge * kMaxEdge);
}

TEST(CatalogueEnvelope, DeclaredLength)
{
    const std::vector<uint8_t> payload = SmallPayload().data;
    const uint32_t real = uint32_t(payload.size());
    // The declared length acts as an upper bound, not an exact size. The payload has 42 bytes, so
    // 1042 loads and 41 does not. The bound itself may not exceed 16 MiB, however small the real
    // payload is.
    const struct
    {
        const char* name;
        uint32_t declared;
        bool loads;
    } cases[] = {
        {"exact", real, true},
        {"larger", real + 1000, true},
        {"smaller", real - 1, false},
        {"zero", 0, false},
        {"16 MiB", kMaxPayloadBytes, true},
        {"above 16 MiB", kMaxPayloadBytes + 1, false},
        {"huge", 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases) {
        const auto file = CatalogueFile(c.declared, payload);
        PictureData read;
        EXPECT_EQ(ReadCatalogue(file.data(), file.size(), read), c.loads) << c.name;
        if (c.loads) ExpectSame(read, SmallPicture());
    }
}

TEST(CatalogueEnvelope, DamagedStreamsFail)
{
    // Declaring 100 for 42 bytes is allowed, so the failures below come from the damage and not
    // from the length.
    auto file = CatalogueFile(100, SmallPayload().data);
    PictureData read;
    std::string error;
    auto cut = file;
    // A zlib stream ends in a four-byte checksum, so losing three bytes leaves it incomplete.
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(ReadCatalogue(cut.data(), cut.size(), read, &error));
    auto flipped = file;
    // Byte 5 is the second byte of the zlib header, after the four-byte length. The two header
    // bytes check each other, so the stream is refused at its start.
    flipped[5] ^= 0x5A;
    EXPECT_FALSE(ReadCatalogue(flipped.data(), flipped.size(), read, &error));
    EXPECT_FALSE(ReadCatalogue(file.data(), 3, read, &error));
    // A stream that inflates fine but holds a bad payload is still rejected.
    auto bad = SmallPayload().data;
    // This raises N from 3 to 255, which asks for 1020 palette bytes that the payload does not
    // have. The error must name the palette, which shows that the payload reader refused it and
    // not the inflater.
    bad[16] = 0xFF;
    auto wrapped = CatalogueFile(100, bad);
    EXPECT_FALSE(ReadCatalogue(wrapped.data(), wrapped.size(), read, &error));
    EXPECT_NE(error.find("palette"), std::string::npos) << error;
}

TEST(CatalogueEnvelope, WrapAndUnwrapRoundTrip)
{
    const auto payload = SmallPayload().data;
    const auto file = WrapCatalogue(payload.data(), payload.size());
    ASSERT_GE(file.size(), 4u);
    // The length word is little-endian and 42 fits in one byte, so the first byte alone holds it.
    EXPECT_EQ(file[0], payload.size());
    std::vector<uint8_t> back;
    ASSERT_TRUE(UnwrapCatalogue(file.data(), file.size(), back));
    EXPECT_EQ(back, payload);
    EXPECT_EQ(EncodePicture(SmallPicture(), Envelope::Catalogue), file);
    // The photo envelope adds nothing: the file is the bare payload.
    EXPECT_EQ(EncodePicture(SmallPicture(), Envelope::Photo), payload);
}

// A stand-in for the resource pack: the engine's file-source interface over a map.
class MapSource : public te::FileSource
{
public:
    std::map<std::string, std::vector<uint8_t>> files;
    bool contains(const std::string& name) const override { return files.count(name) > 0; }
    std::vector<uint8_t> read(const std::string& name) const override
    {
        auto it = files.find(name);
        // An unknown name gives an empty vector, the same answer as an empty file.
        return it == files.end() ? std::vector<uint8_t>{} : it->second;
    }
};

// FileUtils is one shared instance, so what a test sets there would reach the tests after it. The
// fixture sets the source, paths and cache before each test and clears them afterwards, when the
// temporary directory goes away.
class PictureLookup : public ::testing::Test
{
protected:
    TempDir dir;
    te::FileUtils& files = te::FileUtils::instance();
    void SetUp() override
    {
        files.setFileSource(nullptr);
        // The order is the precedence: the download directory is searched before the assets.
        files.setSearchPaths({dir / "writable/download/", dir / "assets/"});
        files.clearPathCache();
    }
    void TearDown() override
    {
        files.setFileSource(nullptr);
        files.setSearchPaths({});
        files.clearPathCache();
    }
    // The width serves as a mark that tells which of several copies under the same name was
    // loaded.
    static PictureData WithWidth(int w)
    {
        PictureData p;
        p.width = w;
        p.height = 1;
        p.palette = {0x112233};
        p.cells.assign(size_t(w), 1);
        return p;
    }
};

TEST_F(PictureLookup, DownloadBeatsAssetAndPackBeatsBoth)
{
    std::filesystem::create_directories(dir / "assets/data");
    ASSERT_TRUE(SavePictureFile(dir / "assets/data/7.zb", WithWidth(1), Envelope::Catalogue));
    PictureData read;
    ASSERT_TRUE(LoadPictureFile("data/7.zb", Envelope::Catalogue, read));
    EXPECT_EQ(read.width, 1);

    std::filesystem::create_directories(dir / "writable/download/data");
    ASSERT_TRUE(SavePictureFile(dir / "writable/download/data/7.zb", WithWidth(2), Envelope::Catalogue));
    // The earlier load may have left the asset's path in the cache, and the new download copy must
    // be looked up afresh.
    files.clearPathCache();
    ASSERT_TRUE(LoadPictureFile("data/7.zb", Envelope::Catalogue, read));
    EXPECT_EQ(read.width, 2);

    MapSource pack;
    pack.files["data/7.zb"] = EncodePicture(WithWidth(3), Envelope::Catalogue);
    // The pack is passed by pointer and has to live through the load that follows. The cache is
    // not cleared here, so the pack must win even over a path already found.
    files.setFileSource(&pack);
    ASSERT_TRUE(LoadPictureFile("data/7.zb", Envelope::Catalogue, read));
    EXPECT_EQ(read.width, 3);
}

TEST_F(PictureLookup, MissingAndRejectedFilesAreNotLoaded)
{
    PictureData read;
    std::string error;
    EXPECT_FALSE(LoadPictureFile("data/404.zb", Envelope::Catalogue, read, &error));
    EXPECT_EQ(error, "missing or empty");
    // A photo picture read through the catalogue envelope is garbage to it.
    std::filesystem::create_directories(dir / "photo");
    ASSERT_TRUE(SavePictureFile(dir / "photo/2000.zb", SmallPicture(), Envelope::Photo));
    // Read as a catalogue file, the first payload word, 1, becomes the declared length and the
    // next bytes are no zlib stream. The same file loads below with the right envelope, so only
    // the envelope was wrong.
    EXPECT_FALSE(LoadPictureFile(dir / "photo/2000.zb", Envelope::Catalogue, read, &error));
    EXPECT_TRUE(read.cells.empty());
    ASSERT_TRUE(LoadPictureFile(dir / "photo/2000.zb", Envelope::Photo, read));
    ExpectSame(read, SmallPicture());
}

} // namespace
