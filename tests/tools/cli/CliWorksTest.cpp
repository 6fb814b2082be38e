// works timelapse through the real tool: the JSON it prints, the GIF it
// writes, and a damaged time-lapse or works file refused with one line.
#include "CliRunner.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace clitest;

namespace {

// 3 × 2, colours 1 2 0 / 1 2 1, as a photo picture's plain file.
std::string PhotoPicture()
{
    std::string p;
    for (uint32_t w : {1u, 1u, 2u, 3u, 2u, 0x00C03020u, 0x002050B0u, 6u}) PutLE(p, w);
    return p + std::string("\1\2\0\1\2\1", 6);
}

std::string Lapse(const std::vector<std::pair<uint32_t, uint8_t>>& changes, uint32_t cells = 6)
{
    std::string l = "TLPS";
    PutLE(l, 1);
    PutLE(l, cells);
    PutLE(l, uint32_t(changes.size()));
    for (auto [cell, fill] : changes) PutLE(l, cell << 8 | fill);
    return l;
}

TEST(CliWorks, TimelapseRendersTheGifAndRefusesDamage)
{
    Cli cli("works");
    const fs::path pic = cli.dir() / "2001.zb", works = cli.dir() / "works.zb", lapse = cli.dir() / "w.lapse",
                   gif = cli.dir() / "out.gif";
    WriteFile(pic, PhotoPicture());
    WriteFile(works, std::string("\1\2\0\1\0\0", 6));
    // Cell 3 was filled before recording began; the wrong fill of cell 0 looks unfilled and takes no frame.
    WriteFile(lapse, Lapse({{0, 2}, {0, 1}, {1, 2}}));

    Result r = cli.run({"works", "timelapse", pic.string(), works.string(), lapse.string(), gif.string(),
                        "--photo", "--size", "30", "--seconds", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"frames\":3,\"width\":30,\"height\":20,\"seconds\":1.7,\"recordedChanges\":3,"
                     "\"unexplainedCells\":1}\n");
    int err = 0;
    GifFileType* decoded = DGifOpenFileName(gif.string().c_str(), &err);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(DGifSlurp(decoded), GIF_OK);
    EXPECT_EQ(decoded->ImageCount, 3);
    EXPECT_EQ(decoded->SWidth, 30);
    DGifCloseFile(decoded, &err);

    const struct
    {
        const char* name;
        std::string lapse, works;
        std::string says;
    } refused[] = {
        {"damaged time-lapse", Lapse({{9, 1}}), std::string("\1\2\0\1\0\0", 6),
         "w.lapse: a change past the grid"},
        {"time-lapse of another picture", Lapse({}, 7), std::string("\1\2\0\1\0\0", 6), "another size"},
        {"works of another length", Lapse({}), "\1\2", "works.zb: 2 bytes"},
    };
    for (const auto& c : refused) {
        WriteFile(lapse, c.lapse);
        WriteFile(works, c.works);
        fs::remove(gif);
        r = cli.run(
            {"works", "timelapse", pic.string(), works.string(), lapse.string(), gif.string(), "--photo"});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(Lines(r.err), 1) << c.name;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_FALSE(fs::exists(gif)) << c.name;
    }
    r = cli.run(
        {"works", "timelapse", pic.string(), works.string(), lapse.string(), gif.string(), "--size", "0"});
    EXPECT_EQ(r.status, 2);
}

} // namespace
