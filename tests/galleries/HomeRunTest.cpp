// The home tab through the real game against the content server: a picture
// only the server has is fetched, stored as served and opens; with the server
// gone the same taps say the picture is still loading and packaged ones open.
#include "GalleryRun.h"
#include "support/Loopback.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace e2e;

namespace {

const char* const kStillLoading = "This picture is still loading. Check your connection and try again.";

std::string Started(int id)
{
    return "\"method\":\"tjStartImage\",\"args\":[" + std::to_string(id) + "]";
}

struct Pick
{
    int serverOnly = 0, packaged = 0;
    std::string script;
};

// A picture of the first strip that only the server has, out of the first
// screen's columns, and a packaged one beside it; the script brings the strip
// there by hand and taps the first.
Pick PickFirstStrip(const Catalogue& c)
{
    Pick pick;
    const CatalogueType* strip = nullptr;
    for (const CatalogueType& t : c.types)
        if (!t.pictures.empty()) {
            strip = &t;
            break;
        }
    if (!strip) return pick;
    int column = 0;
    for (size_t i = 0; i < strip->pictures.size() && !pick.serverOnly; ++i) {
        const int id = strip->pictures[i];
        column = int(i) / strip->homeRows;
        if (column >= 4 && !c.packaged("thumbnail/" + std::to_string(id) + ".png") &&
            !c.packaged("data/" + std::to_string(id) + ".zb"))
            pick.serverOnly = id;
    }
    for (size_t i = 0; i < strip->pictures.size() && !pick.packaged; ++i) {
        const int col = int(i) / strip->homeRows;
        if ((col == column || col == column - 1) && c.packagedPicture(strip->pictures[i]))
            pick.packaged = strip->pictures[i];
    }
    // The page up a little, then the strip left until that column is mid-window.
    const int shift = column * 280 + 140 - 360;
    pick.script = "wait 3.5\n" + SlowDrag(360, 1000, 0, -200);
    for (int left = shift; left > 0; left -= 560) pick.script += SlowDrag(660, 420, -std::min(left, 560), 0);
    pick.script += "wait 3\nshot strip.png\ntap @tile_" + std::to_string(pick.serverOnly) + "\nwait 0.5\n";
    return pick;
}

TEST(HomeRun, AServerOnlyPictureIsFetchedStoredAsServedAndOpensAndANewerTypeTableIsKept)
{
    Sandbox box;
    ASSERT_EQ(
        box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1", "--new-player-stamp", "1"})
            .status,
        0);
    const Catalogue c = ReadCatalogue(box);
    const Pick pick = PickFirstStrip(c);
    ASSERT_NE(pick.serverOnly, 0);
    const fs::path tree = CopyTree(box.root() / "tree");
    const int newer = c.typeVer + 1;
    std::ofstream(tree / "ver1.json", std::ios::binary)
        << "{\"images_ver\": 1, \"images1_ver\": 1, \"type_ver\": " << newer << "}";
    ServedTree server(tree);

    RunResult r = box.game({"--headless", "--window", "720x1280", "--content-url", server.url(), "--script",
                            box.writeScript("home.txt", pick.script).string()},
                           60);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> calls = box.hostCalls();
    EXPECT_EQ(Count(calls, "\"net:ver1:200\""), 1);
    EXPECT_EQ(Count(calls, Started(pick.serverOnly)), 1) << pick.serverOnly;
    const std::string id = std::to_string(pick.serverOnly);
    EXPECT_EQ(ReadFile(box.writable() / "download/thumbnail" / (id + ".png")),
              ReadFile(tree / "images" / (id + ".png")));
    EXPECT_EQ(ReadFile(box.writable() / "download/data" / (id + ".zb")),
              ReadFile(tree / "images" / (id + ".zb")));
    EXPECT_EQ(ReadFile(box.writable() / "type_cnf.csv"), ReadFile(tree / "type_cnf.csv"));
    EXPECT_EQ(ReadCatalogue(box, box.writable().string()).netTypeVer, newer);
}

TEST(HomeRun, WithTheServerGoneATapSaysStillLoadingNothingIsStoredAndPackagedPicturesOpen)
{
    Sandbox box;
    ASSERT_EQ(
        box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1", "--new-player-stamp", "1"})
            .status,
        0);
    const Pick pick = PickFirstStrip(ReadCatalogue(box));
    ASSERT_NE(pick.serverOnly, 0);
    ASSERT_NE(pick.packaged, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()) + "/";
    // The notice over the gallery is closed before the next tap.
    const std::string script = pick.script + "tap @notice_ui/btn_ok\nwait 0.3\ntap @tile_" +
                               std::to_string(pick.packaged) + "\nwait 0.5\n";
    RunResult r = box.game({"--headless", "--window", "720x1280", "--content-url", url, "--script",
                            box.writeScript("home.txt", script).string()},
                           60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("message box: : ") + kStillLoading), std::string::npos) << r.err;
    const std::vector<std::string> calls = box.hostCalls();
    EXPECT_EQ(Count(calls, Started(pick.serverOnly)), 0);
    EXPECT_EQ(Count(calls, Started(pick.packaged)), 1) << pick.packaged;
    EXPECT_EQ(Count(calls, "tjStartImage"), 1);
    EXPECT_EQ(testsupport::FilesUnder(box.writable() / "download").size(), 0u);
}

TEST(HomeRun, AFlungStripShowsAFrameInEveryCellWhileItsPicturesComeIn)
{
    Sandbox box;
    ASSERT_EQ(
        box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1", "--new-player-stamp", "1"})
            .status,
        0);
    // The first strip, two rows, lies 365 points below the page's top (the
    // carousel's band, the title's) at 720 points wide: a fast flick sends it
    // on sideways for a while; shots mid-flight, then at rest.
    const std::string script =
        "wait 3.5\ndrag @strip_1 -600 0 0.05\nwait 0.05\nshot fling1.png\n"
        "wait 0.1\nshot fling2.png\nwait 0.15\nshot fling3.png\nwait 3\nshot rest.png\n";
    RunResult r = box.game(
        {"--headless", "--window", "720x1280", "--script", box.writeScript("fling.txt", script).string()},
        60);
    ASSERT_EQ(r.status, 0) << r.err;
    const te::Image first = LoadImageFile(box.shots() / "fling1.png");
    const te::Image last = LoadImageFile(box.shots() / "fling3.png");
    ASSERT_EQ(first.width, 720);
    EXPECT_NE(first.rgba, last.rgba) << "the strip was still moving";
    for (const char* name : {"fling1.png", "fling2.png", "fling3.png", "rest.png"}) {
        const te::Image shot = LoadImageFile(box.shots() / name);
        for (int row = 0; row < 2; ++row) {
            const int top = 365 + row * 280;
            // Tiles stand 24 points apart; an empty cell would leave 280.
            EXPECT_LT(WidestBlankRun(shot, {0, top + 40, 720, top + 240}, true), 40)
                << name << " row " << row;
        }
    }
}

} // namespace
