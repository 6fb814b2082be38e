// Saving an editor picture, stopped after every step as a kill would stop it,
// and with each write failing: the files always hold the old picture or the
// new one, whole, never a duplicate id or a record without its PNG.
#include "editor/EditorSave.h"

#include "content/GameDB.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

ImageBuffer Square(int side, uint8_t r, uint8_t g, uint8_t b)
{
    ImageBuffer image{side, side, 3, {}};
    for (int i = 0; i < side * side; ++i) image.pixels.insert(image.pixels.end(), {r, g, b});
    return image;
}

const ImageBuffer kOld = Square(2, 0, 66, 245);
const ImageBuffer kNew = Square(3, 213, 10, 22);
constexpr int kReopened = 2001;

class SaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("editor_save_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(images());
        writable = dir.string() + "/";
        // One editor picture 2001; id 2000 is free but a killed photo
        // generation left its picture data file behind.
        WritePng(kReopened, kOld);
        std::FILE* orphan = std::fopen((images() / "2000.zb").c_str(), "wb");
        std::fputs("stale", orphan);
        std::fclose(orphan);
        GameDB db(writable);
        db.AddPhoto(kReopened, 0);
        db.AddPhoto(2002, 0);
        WritePng(2002, kOld);
        ASSERT_TRUE(db.SavePhotoDB());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path images() const { return dir / "photo" / "images"; }
    fs::path png(int id) const { return images() / (std::to_string(id) + ".png"); }
    void WritePng(int id, const ImageBuffer& rgb) const
    {
        te::Image image{rgb.width, rgb.height, {}};
        for (size_t i = 0; i < rgb.pixels.size(); i += 3)
            image.rgba.insert(image.rgba.end(), {rgb.pixels[i], rgb.pixels[i + 1], rgb.pixels[i + 2], 255});
        ASSERT_TRUE(te::savePngFile(png(id).string(), image, false));
    }
    // Which of the two pictures a PNG holds, if it is one of them whole.
    std::optional<int> Holds(int id) const
    {
        te::Image image;
        if (!te::loadPngFile(png(id).string(), image)) return std::nullopt;
        for (const ImageBuffer* candidate : {&kOld, &kNew}) {
            if (image.width != candidate->width || image.height != candidate->height) continue;
            bool same = true;
            for (int i = 0; i < image.width * image.height; ++i)
                same = same && image.rgba[i * 4] == candidate->pixels[i * 3] && image.rgba[i * 4 + 3] == 255;
            if (same) return candidate == &kOld ? 0 : 1;
        }
        return std::nullopt;
    }
    SaveResult Save(int editingId, std::function<bool(SaveStep)> stop = {})
    {
        GameDB db(writable);
        return SaveEditorPicture(db, SaveRequest{writable, editingId, kNew, std::move(stop)});
    }
    // What a fresh start reads: no duplicate id, every record's PNG whole.
    std::vector<int> CheckedIds() const
    {
        GameDB db(writable);
        std::vector<int> ids;
        std::set<int> seen;
        for (const Photo_s& p : db.LoadPhotoDB()) {
            EXPECT_TRUE(seen.insert(p.photoId).second) << "duplicate " << p.photoId;
            EXPECT_EQ(p.totalGrids, 0);
            EXPECT_TRUE(Holds(p.photoId).has_value()) << "record " << p.photoId << " without its picture";
            ids.push_back(p.photoId);
        }
        return ids;
    }

    fs::path dir;
    std::string writable;
};

const SaveStep kSteps[] = {SaveStep::StaleFilesRemoved, SaveStep::PngWritten, SaveStep::RecordAdded,
                           SaveStep::ListSaved};

TEST_F(SaveTest, ANewPictureStoppedAfterEachStepIsAbsentOrWhole)
{
    for (SaveStep step : kSteps) {
        SetUp();
        const SaveResult r = Save(0, [step](SaveStep at) { return at == step; });
        const std::vector<int> ids = CheckedIds();
        const bool listed = std::find(ids.begin(), ids.end(), 2000) != ids.end();
        EXPECT_EQ(listed, step == SaveStep::ListSaved) << int(step);
        EXPECT_FALSE(fs::exists(images() / "2000.zb")) << "the orphan would make a broken photo picture";
        if (listed) {
            EXPECT_EQ(ids.front(), 2000);
            EXPECT_EQ(Holds(2000), 1);
        }
        EXPECT_EQ(r.outcome, SaveOutcome::Interrupted);
        EXPECT_EQ(Holds(kReopened), 0);
    }
    SetUp();
    const SaveResult r = Save(0);
    EXPECT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_EQ(r.id, 2000);
    EXPECT_EQ(CheckedIds(), (std::vector<int>{2000, 2002, kReopened}));
}

TEST_F(SaveTest, AReopenedPictureStoppedAfterEachStepIsOldOrNewAndListedOnce)
{
    // A reopened picture has no stale files to clear.
    for (SaveStep step : {SaveStep::PngWritten, SaveStep::RecordAdded, SaveStep::ListSaved}) {
        SetUp();
        Save(kReopened, [step](SaveStep at) { return at == step; });
        const std::vector<int> ids = CheckedIds();
        EXPECT_EQ(ids.size(), 2u) << int(step);
        EXPECT_EQ(Holds(kReopened), 1) << int(step); // committed by the rename
        EXPECT_EQ(ids.front(), step == SaveStep::ListSaved ? kReopened : 2002) << int(step);
    }
    SetUp();
    EXPECT_EQ(Save(kReopened).outcome, SaveOutcome::Saved);
    EXPECT_EQ(CheckedIds(), (std::vector<int>{kReopened, 2002}));
    EXPECT_EQ(Holds(kReopened), 1);
}

TEST_F(SaveTest, FailedWritesKeepTheOldStateAndSaySo)
{
    struct Case
    {
        const char* name;
        int editingId;
        const char* blocked; // a directory where the writer's temporary goes
        SaveOutcome outcome;
    } cases[] = {
        {"new picture, PNG", 0, "photo/images/2000.png.temp", SaveOutcome::WriteFailed},
        {"new picture, list", 0, "photos.data.temp", SaveOutcome::ListFailed},
        {"reopened picture, PNG", kReopened, "photo/images/2001.png.temp", SaveOutcome::WriteFailed},
    };
    for (const Case& c : cases) {
        SetUp();
        fs::create_directories(dir / c.blocked);
        EXPECT_EQ(Save(c.editingId).outcome, c.outcome) << c.name;
        EXPECT_EQ(CheckedIds(), (std::vector<int>{2002, kReopened})) << c.name;
        EXPECT_FALSE(fs::exists(png(2000))) << c.name;
        EXPECT_EQ(Holds(kReopened), 0) << c.name;
    }
    // A reopened picture's PNG is the picture: a list that cannot be saved only keeps the old order.
    SetUp();
    fs::create_directories(dir / "photos.data.temp");
    EXPECT_EQ(Save(kReopened).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Holds(kReopened), 1);
}

TEST_F(SaveTest, AFullListSavesNothingAndAnEmptyDrawingIsNoSave)
{
    {
        GameDB db(writable);
        while (!db.IsFullOfPhotos()) db.AddPhoto(db.NewPhotoUID(), 0);
        EXPECT_EQ(SaveEditorPicture(db, SaveRequest{writable, 0, kNew, {}}).outcome, SaveOutcome::Full);
        db.AddPhoto(db.NewPhotoUID(), 0);
        ASSERT_EQ(db.NewPhotoUID(), 2000); // every id taken: the answer is a taken id
        EXPECT_EQ(SaveEditorPicture(db, SaveRequest{writable, 0, kNew, {}}).outcome, SaveOutcome::Full);
        EXPECT_FALSE(fs::exists(png(2000)));
    }
    GameDB db(writable);
    EXPECT_EQ(SaveEditorPicture(db, SaveRequest{writable, 0, ImageBuffer{}, {}}).outcome, SaveOutcome::Empty);
    EXPECT_EQ(CheckedIds(), (std::vector<int>{2002, kReopened}));
}

} // namespace
