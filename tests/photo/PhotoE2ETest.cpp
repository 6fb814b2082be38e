// A photo becomes a picture in the real game, headless at 720 × 1280: the
// virtual camera plays an asymmetric image, the album answers with a file.
#include "support/Files.h"
#include "support/Scenario.h"
#include "tests/photo/PhotoFixtures.h"
#include "tests/shell/GameRun.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>

using namespace testsupport;

using namespace e2e;

namespace {

constexpr float H = 1280;

int Sum(const uint8_t* p)
{
    return p[0] + p[1] + p[2];
}

// The square's centre square fills the 720-point preview from y = 125 to
// 845 (from the top); the red block covers its top-left 28 %, the bar its
// bottom 16 %. Points are given from the top-left of the window.
void ExpectUpright(const te::Image& shot, float top, const char* what)
{
    View v{shot, 1.0f, H};
    auto at = [&](float x, float yFromTop) { return v.at(x, H - yFromTop); };
    EXPECT_LT(Sum(at(100, top + 120)), 600) << what << ": the red block is top-left";
    EXPECT_GT(Sum(at(620, top + 120)), 700) << what << ": top-right is white (not mirrored)";
    EXPECT_LT(Sum(at(360, top + 665)), 400) << what << ": the bar is at the bottom (not upside down)";
    EXPECT_LT(Sum(at(660, top + 385)), 600) << what << ": the green block is on the right";
}

const rapidjson::Value* FindPhoto(const rapidjson::Document& db, int id)
{
    if (!db.IsObject() || !db.HasMember("photos")) return nullptr;
    for (const auto& p : db["photos"].GetArray())
        if (p["photoId"].GetInt() == id) return &p;
    return nullptr;
}

class PhotoE2E : public ::testing::Test
{
protected:
    void SetUp() override { box.seedTutorialShown(); }

    rapidjson::Document Dump()
    {
        RunResult r = box.cli({"db", "dump", box.writable().string()});
        rapidjson::Document d;
        d.Parse(r.out.c_str());
        return d;
    }

    Sandbox box;
    // 120 × 90, white, with a red block in the top-left corner, a green one on
    // the right and a blue bar along the bottom: a turn or a mirror shows at once.
    const fs::path fixture = testsupport::ScenariosDir() / "camera.png";
};

TEST_F(PhotoE2E, CameraShotBecomesPicture2000ColouredInTheGalleryThenDeleted)
{
    RunResult run = box.game(box.scenario("camera_photo"));
    ASSERT_EQ(run.status, 0) << run.err;

    te::Image preview, confirm, board, gallery;
    ASSERT_TRUE(LoadShot(box.shots() / "preview.png", preview));
    ASSERT_TRUE(LoadShot(box.shots() / "confirm.png", confirm));
    ASSERT_TRUE(LoadShot(box.shots() / "board.png", board));
    ASSERT_TRUE(LoadShot(box.shots() / "gallery.png", gallery));
    ExpectUpright(preview, 125, "camera preview");
    ExpectUpright(confirm, 125, "confirmation");
    ExpectUpright(board, 255, "board");
    View v{preview, 1.0f, H};
    EXPECT_LT(v.maxChroma(20, H - 845, 700, H - 125), 12) << "the preview is grey";

    const fs::path images = box.writable() / "photo" / "images";
    EXPECT_TRUE(fs::exists(images / "2000.zb"));
    EXPECT_TRUE(fs::exists(images / "2000.png"));
    rapidjson::Document db = Dump();
    const rapidjson::Value* photo = FindPhoto(db, 2000);
    ASSERT_NE(photo, nullptr) << "picture 2000 is registered";
    EXPECT_GT((*photo)["filledGrids"].GetInt(), 100) << "the red block was filled";
    EXPECT_GT((*photo)["totalGrids"].GetInt(), (*photo)["filledGrids"].GetInt());
    const std::vector<std::string> calls = box.hostCalls();
    auto called = [&](const std::string& text) {
        for (const std::string& l : calls)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(called("\"button:use_photo:camera\""));
    EXPECT_TRUE(called("\"StopCameraDevice\""));

    // The gallery's item shows the fill: red in its picture's top-left.
    View g{gallery, 1.0f, H};
    const uint8_t* tile = g.at(90, H - 760);
    EXPECT_GT(tile[0], 180);
    EXPECT_LT(tile[1], 120);

    box.writeScript("delete.txt", "wait 3.5\ntap @menu/camera\nwait 0.5\n"
                                  "tap @photo_2000\nwait 0.5\ntap @btn_delete\nwait 0.5\n"
                                  "tap @btn_yes\nwait 0.5\nshot deleted.png\n");
    run = box.game({"--headless", "--camera", "none", "--script", (box.root() / "delete.txt").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* file : {"2000.zb", "2000.png"}) {
        EXPECT_FALSE(fs::exists(images / file)) << file;
        EXPECT_FALSE(fs::exists(box.writable() / "photo" / "works" / file)) << file;
    }
    db = Dump();
    EXPECT_EQ(FindPhoto(db, 2000), nullptr);
}

TEST_F(PhotoE2E, AlbumPhotoGivesTheFilesPhotoConvertWrites)
{
    // The asymmetric photo, and a white one: no numbered cell, still a picture that opens.
    const fs::path white = box.root() / "white.png";
    std::ofstream(white, std::ios::binary)
        << photofix::Png(photofix::Paint(40, 30,
                                         [](int, int) {
                                             return photofix::Rgba{255, 255, 255, 255};
                                         }),
                         40, 30);
    box.writeScript("album.txt",
                    "wait 3.5\ntap @menu/camera\nwait 0.5\n"
                    "tap @make_photo\nwait 0.5\ntap @notice_ui/btn_ok\nwait 0.3\ntap @btn_album\nwait 1\n"
                    "tap @btn_ok\nwait 1\nshot opened.png\n");
    for (const fs::path& photo : {fixture, white}) {
        fs::remove_all(box.writable() / "photo");
        fs::remove(box.writable() / "photos.data");
        RunResult run = box.game({"--headless", "--camera", "none", "--album", photo.string(), "--script",
                                  (box.root() / "album.txt").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const fs::path made = box.writable() / "photo" / "images" / "2000.zb";
        ASSERT_TRUE(fs::exists(made)) << photo;

        const fs::path converted = box.root() / "converted.zb";
        RunResult cli = box.cli({"photo", "convert", photo.string(), converted.string(), "--size", "50"});
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(ReadFile(made), ReadFile(converted)) << photo;
        EXPECT_EQ(ReadFile(made.parent_path() / "2000.png"), ReadFile(box.root() / "converted.png")) << photo;

        rapidjson::Document db = Dump();
        const rapidjson::Value* record = FindPhoto(db, 2000);
        ASSERT_NE(record, nullptr) << photo;
        EXPECT_EQ((*record)["totalGrids"].GetInt() == 0, photo == white) << photo;
        bool albumEvent = false;
        for (const std::string& l : box.hostCalls())
            albumEvent |= l.find("button:use_photo:album") != std::string::npos;
        EXPECT_TRUE(albumEvent) << photo;
        // The board opened on it: its yellow back button is on the screen.
        te::Image opened;
        ASSERT_TRUE(LoadShot(box.shots() / "opened.png", opened));
        const uint8_t* back = View{opened, 1.0f, H}.at(100, H - 199);
        EXPECT_TRUE(back[0] > 200 && back[1] > 150 && back[2] < 120) << photo << ": the board's back button";
    }
}

TEST_F(PhotoE2E, ASmallPictureFromTheAlbumIsFinishedWithTwoBucketTaps)
{
    RunResult run = box.game(box.scenario("finish_a_small_picture"));
    ASSERT_EQ(run.status, 0) << run.err;
    rapidjson::Document db = Dump();
    const rapidjson::Value* photo = FindPhoto(db, 2000);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ((*photo)["totalGrids"].GetInt(), 20 * 20) << "the slider at its simplest";
    EXPECT_EQ((*photo)["filledGrids"].GetInt(), 20 * 20) << "every cell filled";
    // Its tile in the gallery: the left half red, the right half blue, and the finished mark.
    te::Image gallery;
    ASSERT_TRUE(LoadShot(box.shots() / "gallery.png", gallery));
    View g{gallery, 1.0f, H};
    const uint8_t* left = g.at(120, H - 880);
    const uint8_t* right = g.at(270, H - 950);
    EXPECT_TRUE(left[0] > 180 && left[2] < 100) << "red half";
    EXPECT_TRUE(right[2] > 180 && right[0] < 100) << "blue half";
}

} // namespace
