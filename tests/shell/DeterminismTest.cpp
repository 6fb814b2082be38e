// The determinism check: the colour_a_picture scenario through the real
// game, then hashes of the work it saves and of its last screenshot, compared
// with the values recorded in determinism.expected beside this file.
//
// Images are hashed by their decoded pixels, not their PNG bytes, so a
// different zlib does not move them. The screenshot comes from SDL's software
// renderer and the fonts the build machine has (scripts/install-deps).
#include "GameRun.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace e2e;

namespace {

// The hashes that scenarios/colour_a_picture.txt leaves behind.
const fs::path kExpected = fs::path(TINTABEL_SOURCE_DIR) / "tests" / "shell" / "determinism.expected";
const char* const kPicture = "60001";
const char* const kKeys[] = {"works_data", "works_image", "screenshot"};

using Hashes = std::map<std::string, std::string>;

std::string Hex(uint64_t h)
{
    char s[17];
    std::snprintf(s, sizeof s, "%016" PRIx64, h);
    return s;
}

std::string FileHash(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return "missing";
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    return Hex(XXH3_64bits(bytes.data(), bytes.size()));
}

// Width and height (32-bit little-endian), then the RGBA rows from the top.
std::string PixelHash(const fs::path& p)
{
    te::Image image;
    if (!LoadShot(p, image)) return "missing";
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    for (int v : {image.width, image.height}) {
        const uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        XXH3_64bits_update(state, le, sizeof le);
    }
    XXH3_64bits_update(state, image.rgba.data(), image.rgba.size());
    const uint64_t h = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return Hex(h);
}

// "key value" lines; '#' starts a comment line.
Hashes ReadExpected()
{
    Hashes out;
    std::ifstream in(kExpected);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, value;
        if (!(words >> key) || key[0] == '#') continue;
        words >> value;
        out[key] = value;
    }
    return out;
}

std::string AsFile(const Hashes& h)
{
    std::string out;
    for (const char* k : kKeys) out += std::string(k) + " " + h.at(k) + "\n";
    return out;
}

struct Played
{
    Sandbox box;
    Running running;
    RunResult result;
    Hashes hashes;
};

TEST(Determinism, TheFixedScriptLeavesTheRecordedHashes)
{
    const Hashes expected = ReadExpected();
    for (const char* k : kKeys) ASSERT_TRUE(expected.count(k)) << kExpected << " has no " << k;

    // Two runs side by side: equal to each other says the game is deterministic,
    // equal to the file says nothing moved.
    Played runs[2];
    for (Played& p : runs) p.running = p.box.startGame(p.box.scenario("colour_a_picture"));
    for (Played& p : runs) {
        p.result = Finish(p.running, 120);
        ASSERT_EQ(p.result.status, 0) << p.result.err;
        const fs::path works = p.box.writable() / "myworks";
        p.hashes["works_data"] = FileHash(works / "mydata" / (std::string(kPicture) + ".zb"));
        p.hashes["works_image"] = PixelHash(works / "myimage" / (std::string(kPicture) + ".png"));
        p.hashes["screenshot"] = PixelHash(p.box.shots() / "final.png");
    }
    ASSERT_EQ(AsFile(runs[0].hashes), AsFile(runs[1].hashes))
        << "two runs of the same script differ: something in the game depends on more than its input";
    EXPECT_EQ(AsFile(runs[0].hashes), AsFile(expected))
        << "The determinism run's hashes moved. New values for " << kExpected.string() << ":\n"
        << AsFile(runs[0].hashes)
        << "A change that moves them must update that file in the same commit and say in the commit "
           "message why they moved.";
}

} // namespace

namespace {

// A stroke of cells, shot while their sparkles are still in flight.
std::string SparkleShot(const std::string& seed)
{
    Sandbox box;
    box.seedTutorialShown();
    const fs::path script = box.writeScript(
        "sparkle.txt", "wait 3.6\ndown 0 300 400\nwait 0.25\nmove 0 320 400\n"
                       "move 0 340 400\nmove 0 360 400\nup 0 360 400\nwait 0.15\nshot s.png\n");
    std::vector<std::string> args{"--headless", "--window", "360x640",  "--open-picture", "60001",
                                  "--lang",     "en",       "--script", script.string()};
    if (!seed.empty()) args.insert(args.end(), {"--seed", seed});
    const RunResult run = box.game(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return PixelHash(box.shots() / "s.png");
}

} // namespace

TEST(Determinism, TheSeedFlagSetsTheSparklesAndHeadlessIsFixedWithout)
{
    const std::string seven = SparkleShot("7");
    ASSERT_NE(seven, "missing");
    EXPECT_EQ(SparkleShot("7"), seven);
    EXPECT_NE(SparkleShot("8"), seven) << "the seed does not reach the sparkles";
    EXPECT_EQ(SparkleShot(""), SparkleShot("5489")) << "headless without --seed starts from the fixed seed";
}
