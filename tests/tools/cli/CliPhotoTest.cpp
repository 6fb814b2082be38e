// photo convert through the real tool: the JSON it prints, the files it
// writes, and what it refuses.
#include "CliRunner.h"
#include "tests/photo/PhotoFixtures.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using namespace clitest;
using photofix::Rgba;

namespace {

// 96 x 64, stored on its side: an EXIF orientation of 6 turns it to 64 x 96.
// Upright, its top-left quarter is red and the rest blue; as stored, the
// top-left corner is blue.
std::string SidewaysJpeg()
{
    const std::vector<uint8_t> px = photofix::Paint(96, 64, [](int x, int y) {
        // Stored column x is upright row x; stored row y is upright column 63 - y.
        return x < 48 && 63 - y < 32 ? Rgba{210, 20, 20, 255} : Rgba{20, 30, 200, 255};
    });
    return photofix::Jpeg(px, 96, 64, 6);
}

} // namespace

TEST(CliPhoto, ConvertPrintsTheJsonAndWritesBothFiles)
{
    Cli cli("photo");
    const fs::path in = cli.dir() / "in.jpg", out = cli.dir() / "out.zb", preview = cli.dir() / "out.png";
    WriteFile(in, SidewaysJpeg());
    const Result r = cli.run({"photo", "convert", in.string(), out.string(), "--size", "35"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 1);
    rapidjson::Document json;
    ASSERT_FALSE(json.Parse(r.out.c_str()).HasParseError()) << r.out;
    EXPECT_EQ(json["source"]["width"].GetInt(), 64);
    EXPECT_EQ(json["source"]["height"].GetInt(), 96);
    EXPECT_EQ(json["rows"].GetInt(), 36);
    EXPECT_EQ(json["cols"].GetInt(), 36);
    EXPECT_EQ(json["maxColors"].GetInt(), 18);
    const int colors = json["colors"].GetInt();
    EXPECT_GE(colors, 2);
    EXPECT_LE(colors, 18);
    ASSERT_EQ(json["palette"].Size(), rapidjson::SizeType(colors));
    // Upright, the square's first cell is red.
    const std::string first = json["palette"][0].GetString();
    ASSERT_EQ(first.size(), 7u);
    EXPECT_GT(std::stoi(first.substr(1, 2), nullptr, 16), 150) << first;
    EXPECT_LT(std::stoi(first.substr(3, 2), nullptr, 16), 80) << first;
    EXPECT_EQ(json["picture"].GetString(), out.string());
    EXPECT_EQ(json["preview"].GetString(), preview.string());
    EXPECT_TRUE(fs::exists(preview));
    EXPECT_FALSE(fs::exists(cli.dir() / "out.zb.temp"));

    // The picture tool reads it as a photo picture: the same grid and palette.
    const Result info = cli.run({"picture", "info", out.string(), "--photo"});
    ASSERT_EQ(info.status, 0) << info.err;
    rapidjson::Document read;
    ASSERT_FALSE(read.Parse(info.out.c_str()).HasParseError());
    EXPECT_EQ(read["rows"].GetInt(), 36);
    EXPECT_EQ(read["colors"].GetInt(), colors);
    EXPECT_TRUE(read["palette"] == json["palette"]);
    int numbered = 0;
    for (const auto& cell : read["cells"].GetArray()) numbered += cell.GetInt() != 0;
    EXPECT_EQ(numbered, json["totalGrids"].GetInt());

    // The same photo converts to the same bytes.
    const std::string bytes = ReadFile(out), previewBytes = ReadFile(preview);
    ASSERT_EQ(cli.run({"photo", "convert", in.string(), out.string(), "--size", "36"}).status, 0);
    EXPECT_EQ(ReadFile(out), bytes);
    EXPECT_EQ(ReadFile(preview), previewBytes);
}

TEST(CliPhoto, ConvertDefaultsAndRefusals)
{
    Cli cli("photo_bad");
    const fs::path good = cli.dir() / "good.png", bad = cli.dir() / "bad.jpg", out = cli.dir() / "p.zb";
    WriteFile(good, photofix::Png(photofix::Paint(30, 20,
                                                  [](int x, int) {
                                                      return Rgba{uint8_t(x * 8), 90, 30, 255};
                                                  }),
                                  30, 20));
    WriteFile(bad, SidewaysJpeg().substr(0, 300));
    struct Case
    {
        std::vector<std::string> args;
        int status;
        int rows; // of the JSON, when it succeeds
    } const cases[] = {
        {{good.string(), out.string()}, 0, 50},
        {{good.string(), out.string(), "--size", "20", "--colors", "2"}, 0, 20},
        {{bad.string(), out.string()}, 1, 0},
        {{(cli.dir() / "missing.png").string(), out.string()}, 1, 0},
        {{good.string(), (cli.dir() / "p.png").string()}, 1, 0}, // the preview would overwrite it
        {{good.string(), out.string(), "--size", "19"}, 2, 0},
        {{good.string(), out.string(), "--size", "81"}, 2, 0},
        {{good.string(), out.string(), "--size", "4x"}, 2, 0},
        {{good.string(), out.string(), "--colors", "1"}, 2, 0},
        {{good.string(), out.string(), "--colors", "256"}, 2, 0},
        {{good.string()}, 2, 0},
    };
    for (const Case& c : cases) {
        fs::remove(out);
        fs::remove(cli.dir() / "p.png");
        std::vector<std::string> args = {"photo", "convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = cli.run(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_EQ(Lines(r.err), 1) << r.err;
            EXPECT_TRUE(r.out.empty());
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        rapidjson::Document json;
        ASSERT_FALSE(json.Parse(r.out.c_str()).HasParseError());
        EXPECT_EQ(json["rows"].GetInt(), c.rows);
        EXPECT_LE(json["colors"].GetInt(), json["maxColors"].GetInt());
        EXPECT_EQ(json["maxColors"].GetInt(), c.args.size() > 4 ? 2 : c.rows / 2);
    }
}
