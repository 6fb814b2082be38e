// The shared PNG writer: what it writes reads back through the engine's own
// reader, and a write that cannot happen leaves nothing behind.
#include "engine/platform/PngWriter.h"
#include "SceneTestSupport.h"
#include "engine/render/Image.h"
#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace testsupport;

using namespace te;
namespace fs = std::filesystem;

namespace {

// 3 x 2 pixels with alpha of every kind; kRgb is the same picture without it.
const std::vector<uint8_t> kRgba = {255, 0, 0, 255, 0, 255, 0, 128, 0,  0,  255, 1,
                                    1,   2, 3, 4,   5, 6,   7, 200, 90, 91, 92,  255};
const std::vector<uint8_t> kRgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 5, 6, 7, 90, 91, 92};

// Adds alpha 255 after each RGB triple, the form in which decoded pixels are compared here. The
// length must be a multiple of three, since the loop reads i + 1 and i + 2 unchecked.
std::vector<uint8_t> opaque(const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < rgb.size(); i += 3) out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return out;
}

// Empties the folder as well as making it, so files left by an earlier run cannot satisfy an
// existence check or upset the entry count. Each test passes its own name, or one would delete the
// other's files.
fs::path freshDir(const std::string& name)
{
    fs::path dir = fs::path(test::artefactDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(PngWriter, RgbAndRgbaReadBackThroughTheEngineReader)
{
    struct Case
    {
        const char* what;
        const std::vector<uint8_t>& pixels;
        PixelFormat from, to;
        std::vector<uint8_t> expected; // as RGBA
    };
    const Case cases[] = {
        {"RGB as RGB", kRgb, PixelFormat::Rgb, PixelFormat::Rgb, opaque(kRgb)},
        {"RGBA as RGBA", kRgba, PixelFormat::Rgba, PixelFormat::Rgba, kRgba},
        {"RGBA as RGB drops alpha", kRgba, PixelFormat::Rgba, PixelFormat::Rgb, opaque(kRgb)},
    };
    const fs::path dir = freshDir("png-writer");
    for (const PngPacking packing : {PngPacking::Default, PngPacking::Blocks})
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.what) + (packing == PngPacking::Blocks ? " (blocks)" : " (default)");
            std::vector<uint8_t> bytes;
            // The bytes encoded in memory serve twice: they are decoded here and are the reference
            // for the written file below.
            ASSERT_TRUE(encodePngPixels(c.pixels.data(), 3, 2, c.from, c.to, bytes, packing)) << what;
            Image back;
            ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), back)) << what;
            EXPECT_EQ(back.width, 3) << what;
            EXPECT_EQ(back.height, 2) << what;
            // Dropping alpha must leave the colours alone: the pixel 0, 0, 255 with alpha 1 comes
            // back as 0, 0, 255, 255, neither blended nor darkened.
            EXPECT_EQ(back.rgba, c.expected) << what;

            // The file holds exactly the encoded bytes, and no temporary is left.
            const fs::path path = dir / "out.png";
            // All rounds share one path, so from the second on this also replaces an existing
            // file.
            ASSERT_TRUE(writePngPixels(path.string(), c.pixels.data(), 3, 2, c.from, c.to, packing)) << what;
            EXPECT_EQ(ReadBytes(path), bytes) << what;
            EXPECT_FALSE(fs::exists(path.string() + ".temp")) << what;
        }
}

TEST(PngWriter, RefusedOrFailedWritesAnswerFalseAndLeaveNoFile)
{
    const fs::path dir = freshDir("png-writer-fail");
    const fs::path kept = dir / "kept.png";
    // A good file goes in first; four of the rows below aim at it and must leave it as it was.
    ASSERT_TRUE(writePngPixels(kept.string(), kRgb.data(), 3, 2, PixelFormat::Rgb, PixelFormat::Rgb));
    const std::vector<uint8_t> before = ReadBytes(kept);
    struct Case
    {
        const char* what;
        fs::path path;
        const uint8_t* pixels;
        int width, height;
        PixelFormat from, to;
    };
    const Case cases[] = {
        {"missing directory", dir / "missing" / "x.png", kRgb.data(), 3, 2, PixelFormat::Rgb,
         PixelFormat::Rgb},
        {"a directory in the way", dir, kRgb.data(), 3, 2, PixelFormat::Rgb, PixelFormat::Rgb},
        {"no pixels", kept, nullptr, 3, 2, PixelFormat::Rgb, PixelFormat::Rgb},
        {"zero width", kept, kRgb.data(), 0, 2, PixelFormat::Rgb, PixelFormat::Rgb},
        {"side over the limit", kept, kRgb.data(), kMaxPngSide + 1, 1, PixelFormat::Rgb, PixelFormat::Rgb},
        {"RGB cannot become RGBA", kept, kRgb.data(), 3, 2, PixelFormat::Rgb, PixelFormat::Rgba},
    };
    for (const Case& c : cases) {
        // Starts with one byte, so the check for empty shows that a refused encode clears its
        // output.
        std::vector<uint8_t> bytes{1};
        // The two rows with another path carry valid pixels, which would encode; their failure
        // lies in the path alone.
        if (c.path == kept) {
            EXPECT_FALSE(encodePngPixels(c.pixels, c.width, c.height, c.from, c.to, bytes)) << c.what;
            EXPECT_TRUE(bytes.empty()) << c.what;
        }
        EXPECT_FALSE(writePngPixels(c.path.string(), c.pixels, c.width, c.height, c.from, c.to)) << c.what;
        // In the directory row this name lies beside dir, where the count at the end cannot see
        // it.
        EXPECT_FALSE(fs::exists(c.path.string() + ".temp")) << c.what;
    }
    // The writer must not create the parent folder.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(ReadBytes(kept), before);
    // One entry, kept.png, also rules out leftovers under any other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
