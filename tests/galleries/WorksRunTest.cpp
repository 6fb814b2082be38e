// The works tab and the work dialog through the real game: two pictures
// started, restarted, deleted, across restarts, and a work whose files went
// missing while its record stayed.
#include "GalleryRun.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>

using namespace e2e;

namespace {

const char* const kStroke =
    "down 0 300 600\nwait 0.25\nmove 0 320 600\nmove 0 340 600\nup 0 340 600\nwait 0.3\n";
const char* const kOtherStroke =
    "down 0 300 760\nwait 0.25\nmove 0 320 760\nmove 0 340 760\nup 0 340 760\nwait 0.3\n";
// Works tiles at 720 points wide: two columns, centres at x 200 and 520, the
// first row 280 below the top (the filter bar's 100 points, then the grid's
// 20 above its first row); the picture sits 4 points left and up.
const float kPictureX[2] = {196, 516};
const float kPictureY = 276;

struct Work
{
    int id = 0, filled = 0;
};

std::vector<Work> Works(const Sandbox& box)
{
    RunResult dump = box.cli({"db", "dump", box.writable().string()});
    EXPECT_EQ(dump.status, 0) << dump.err;
    rapidjson::Document doc;
    doc.Parse(dump.out.c_str());
    std::vector<Work> works;
    if (doc.HasParseError() || !doc.HasMember("works")) return works;
    for (const auto& w : doc["works"].GetArray())
        works.push_back({w["imageId"].GetInt(), w["filledGrids"].GetInt()});
    return works;
}

// How much of `picture` the works tab's tile `index` of the first row shows as drawn.
double WorksTile(const te::Image& shot, const te::Image& picture, int index)
{
    const float scale = std::min(290.0f / picture.width, 290.0f / picture.height);
    return Match(shot, picture, kPictureX[index], kPictureY, scale);
}

class WorksRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(box.cli({"db", "seed", box.writable().string(), "--tutorial-shown", "1",
                           "--new-player-stamp", "1"})
                      .status,
                  0);
        // Two packaged pictures of the first strip, A then B.
        const Catalogue c = ReadCatalogue(box);
        for (const CatalogueType& t : c.types)
            for (int id : t.pictures)
                if (c.packagedPicture(id) && (a == 0 || b == 0)) (a == 0 ? a : b) = id;
        ASSERT_NE(b, 0);
    }
    RunResult Play(const std::string& name, const std::string& script)
    {
        return box.game({"--headless", "--window", "720x1280", "--script",
                         box.writeScript(name + ".txt", "wait 3.5\n" + script).string()},
                        60);
    }
    te::Image Shot(const std::string& name) { return LoadImageFile(box.shots() / name); }
    fs::path WorksImage(int id) const
    {
        return box.writable() / "myworks/myimage" / (std::to_string(id) + ".png");
    }
    fs::path WorksData(int id) const
    {
        return box.writable() / "myworks/mydata" / (std::to_string(id) + ".zb");
    }
    std::string Tile(int id) const { return "@tile_" + std::to_string(id); }
    std::string WorkTile(int id) const { return "@work_" + std::to_string(id); }

    Sandbox box;
    int a = 0, b = 0;
};

TEST_F(WorksRun, TwoWorksRestartedDeletedAndReadBackAfterARestart)
{
    // A, then B: the works tab shows B first, each tile its works image.
    RunResult r =
        Play("paint", "shot home_before.png\ntap " + Tile(a) + "\nwait 0.5\n" + kStroke +
                          "tap @board/top/back\nwait 0.5\ntap " + Tile(b) +
                          "\nwait 0.5\nshot board_fresh.png\n" + kStroke +
                          "tap @board/top/back\nwait 0.5\ntap @menu/myworks\nwait 0.3\nshot works.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Work> works = Works(box);
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].id, b);
    EXPECT_EQ(works[1].id, a);
    EXPECT_GT(works[0].filled, 0);
    EXPECT_GT(works[1].filled, 0);
    const int oneStroke = works[0].filled;
    const te::Image worksShot = Shot("works.png");
    EXPECT_GT(WorksTile(worksShot, LoadImageFile(WorksImage(b)), 0), 0.97);
    EXPECT_GT(WorksTile(worksShot, LoadImageFile(WorksImage(a)), 1), 0.97);

    // Restart B: the board opens empty; then its tile opens the board with no
    // dialog (the back button is there to tap). Delete A: tile, record, files go.
    r = Play("change",
             "tap @menu/myworks\nwait 0.3\ntap " + WorkTile(b) +
                 "\nwait 0.3\ntap @draw_confirm/btn_reset\nwait 0.3\ntap @dialog1/btn_yes\nwait 0.5\n"
                 "shot board_restarted.png\ntap @board/top/back\nwait 0.5\ntap " +
                 WorkTile(b) + "\nwait 0.5\ntap @board/top/back\nwait 0.5\ntap " + WorkTile(a) +
                 "\nwait 0.3\ntap @draw_confirm/btn_delete\nwait 0.3\ntap @dialog1/btn_yes\nwait 0.5\n"
                 "shot works_after.png\ntap @menu/album\nwait 0.3\nshot home_after.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // host_calls.jsonl goes on from the first run, which opened B once.
    const std::vector<std::string> calls = box.hostCalls();
    EXPECT_EQ(Count(calls, "\"tjStartImage\",\"args\":[" + std::to_string(b) + "]"), 3);
    EXPECT_EQ(Count(calls, "\"button:img_reset\""), 1);
    EXPECT_EQ(Count(calls, "\"button:img_remove\""), 1);
    EXPECT_EQ(Shot("board_restarted.png").rgba, Shot("board_fresh.png").rgba)
        << "the restarted board is empty";
    works = Works(box);
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(works[0].id, b);
    EXPECT_EQ(works[0].filled, 0);
    for (int id : {a, b}) {
        EXPECT_FALSE(fs::exists(WorksImage(id))) << id;
        EXPECT_FALSE(fs::exists(WorksData(id))) << id;
    }
    const te::Image after = Shot("works_after.png");
    EXPECT_GT(WorksTile(after, Thumbnail(box, b), 0), 0.97) << "B shows the catalogue thumbnail";
    EXPECT_TRUE(Near(after.pixel(520, 280), 255, 255, 255, 0)) << "A's tile is gone";
    EXPECT_EQ(Shot("home_after.png").rgba, Shot("home_before.png").rgba)
        << "both home tiles as the catalogue has them";

    // Started again: the same.
    r = Play("again", "shot home_again.png\ntap @menu/myworks\nwait 0.3\nshot works_again.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Shot("home_again.png").rgba, Shot("home_before.png").rgba);
    EXPECT_EQ(Shot("works_again.png").rgba, after.rgba);
    works = Works(box);
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(works[0].id, b);
    EXPECT_EQ(works[0].filled, 0);

    // A kill between deleting a work's files and saving the database: the
    // record stays, the files are gone. The tile shows the thumbnail, the
    // board opens empty, and its next save puts the record right.
    r = Play("more", "tap @menu/myworks\nwait 0.3\ntap " + WorkTile(b) + "\nwait 0.5\n" + kStroke +
                         kOtherStroke + "tap @board/top/back\nwait 0.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    works = Works(box);
    ASSERT_EQ(works.size(), 1u);
    ASSERT_GT(works[0].filled, oneStroke);
    fs::remove(WorksImage(b));
    fs::remove(WorksData(b));
    r = Play("half", "tap @menu/myworks\nwait 0.3\nshot works_half.png\ntap " + WorkTile(b) +
                         "\nwait 0.3\ntap @draw_confirm/btn_draw\nwait 0.5\nshot board_half.png\n" + kStroke +
                         "tap @board/top/back\nwait 0.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(WorksTile(Shot("works_half.png"), Thumbnail(box, b), 0), 0.97);
    EXPECT_EQ(Shot("board_half.png").rgba, Shot("board_fresh.png").rgba);
    works = Works(box);
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(works[0].id, b);
    EXPECT_EQ(works[0].filled, oneStroke);
    EXPECT_TRUE(fs::exists(WorksImage(b)));
    EXPECT_TRUE(fs::exists(WorksData(b)));
    EXPECT_FALSE(fs::exists(WorksImage(a)));
}

} // namespace
