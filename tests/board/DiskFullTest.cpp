// A full disk at each step of the save on leaving the board: the visit's
// fills stay in memory and come back on the next visit, the player is told
// once, what was saved before still reads whole, and the next save, the next
// leave or the game's end writes the work once there is space again.
#include "PanelRig.h"

#include "board/WorkSave.h"
#include "content/GameDB.h"
#include "content/SaveNotice.h"
#include "picture/PicturePaths.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Recorded(const std::string& writable, int id)
{
    GameDB db(writable, GameDB::Access::ReadOnly);
    EXPECT_TRUE(db.Recoveries().empty());
    for (const Works_s& w : db.GetWorksList())
        if (w.imageId == id) return w.filledGrids;
    return -1;
}

// Paints the top row's second cell with colour 2 and leaves.
void PaintAndLeave(BoardFixture& fx, int id)
{
    PanelRig rig(fx, id);
    rig.TapWindow(rig.ColorButtonWindow(2));
    rig.TapCell(1, 1); // top row, second cell: colour 2
    ASSERT_EQ(rig.panel->GetFillColorNum(1, 1), 2);
    rig.panel->OnBtnBack();
    EXPECT_EQ(rig.host.log.Count("CloseDrawPanel"), 1);
}

struct GateOff
{
    ~GateOff()
    {
        te::setWriteGate(nullptr);
        te::setMessageBoxHandler(nullptr);
    }
};

TEST(DrawPanelDiskFull, EachStepOfTheSaveFailingKeepsTheWorkUntilSpaceReturns)
{
    const struct
    {
        const char* step;  // the write that finds the disk full
        bool worksFileNew; // the works file holds the visit when that step fails
    } cases[] = {
        {"myworks/mydata/41.zb", false},
        {"myworks/myimage/41.png", true},
        {"game.dat", true},
    };
    GateOff gateOff;
    int messages = 0;
    te::setMessageBoxHandler([&](const std::string&, const std::string&) { ++messages; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const int id = 41;
        BoardFixture fx;
        fx.Add(StripesPicture(id, {1, 0, 0, 0, 0, 0}));
        {
            GameDB db(fx.writable);
            db.ChangeImage(id, 6, 1);
            ASSERT_TRUE(db.Save());
        }
        board::UnsavedWorks::Instance().Clear();
        zbUtil::NoteSaveSucceeded();
        messages = 0;
        const std::string worksFile = picfile::WorksDataPath(id, false, fx.writable);
        const std::string before = Slurp(worksFile);
        const std::string full = fx.writable + c.step;
        te::setWriteGate([&](const std::string& path) { return path != full; });

        PaintAndLeave(fx, id);
        EXPECT_EQ(messages, 1);
        EXPECT_EQ(board::UnsavedWorks::Instance().Count(), 1u);
        // What was on disk reads whole: the old work, or the visit's works file.
        EXPECT_EQ(Slurp(worksFile), c.worksFileNew ? std::string("\1\2\0\0\0\0", 6) : before);
        EXPECT_EQ(Recorded(fx.writable, id), 1);
        EXPECT_FALSE(std::ifstream(full + ".temp").good());

        // The disk is still full: the next visit opens with the kept fills and
        // the player is not told again.
        {
            PanelRig rig(fx, id);
            EXPECT_EQ(rig.panel->GetFillColorNum(1, 1), 2);
            rig.panel->OnBtnBack();
        }
        EXPECT_EQ(messages, 1);

        // Space again: the game's end writes it.
        te::setWriteGate(nullptr);
        EXPECT_TRUE(board::UnsavedWorks::Instance().Retry());
        EXPECT_EQ(board::UnsavedWorks::Instance().Count(), 0u);
        EXPECT_EQ(Slurp(worksFile), std::string("\1\2\0\0\0\0", 6));
        EXPECT_EQ(Recorded(fx.writable, id), 2);
        te::Image png;
        EXPECT_TRUE(te::loadPngFile(picfile::WorksImagePath(id, false, fx.writable), png));
    }
}

TEST(DrawPanelDiskFull, TheNextSaveOfAnotherPictureWritesTheKeptWork)
{
    GateOff gateOff;
    int messages = 0;
    te::setMessageBoxHandler([&](const std::string&, const std::string&) { ++messages; });
    BoardFixture fx;
    fx.Add(StripesPicture(51, {}));
    fx.Add(StripesPicture(52, {}));
    fx.Add(StripesPicture(53, {}));
    board::UnsavedWorks::Instance().Clear();
    zbUtil::NoteSaveSucceeded();
    te::setWriteGate([](const std::string&) { return false; });
    PaintAndLeave(fx, 51);
    EXPECT_FALSE(fx.Exists("myworks/mydata/51.zb"));
    te::setWriteGate(nullptr);
    PaintAndLeave(fx, 52);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(board::UnsavedWorks::Instance().Count(), 0u);
    EXPECT_EQ(Recorded(fx.writable, 51), 1);
    EXPECT_EQ(Recorded(fx.writable, 52), 1);
    // Told again only for a failure after a save succeeded.
    te::setWriteGate([](const std::string&) { return false; });
    PaintAndLeave(fx, 53);
    EXPECT_EQ(messages, 2);
}

// A directory where one of the work's files belongs is damage, not a full
// disk: it is moved aside and the save goes through, with no notice.
TEST(DrawPanelDiskFull, ADirectoryInPlaceOfAWorksFileIsMovedAsideAndTheSaveSucceeds)
{
    GateOff gateOff;
    int messages = 0;
    te::setMessageBoxHandler([&](const std::string&, const std::string&) { ++messages; });
    for (const char* step : {"myworks/mydata/61.zb", "myworks/myimage/61.png", "myworks/mydata/61.lapse"}) {
        SCOPED_TRACE(step);
        BoardFixture fx;
        fx.Add(StripesPicture(61, {}));
        board::UnsavedWorks::Instance().Clear();
        zbUtil::NoteSaveSucceeded();
        messages = 0;
        const std::filesystem::path blocked = fx.writable + step;
        std::filesystem::create_directories(blocked / "inside");
        PaintAndLeave(fx, 61);
        EXPECT_EQ(messages, 0);
        EXPECT_EQ(board::UnsavedWorks::Instance().Count(), 0u);
        EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
        EXPECT_TRUE(std::filesystem::is_directory(blocked.string() + ".1.damaged/inside"));
        EXPECT_EQ(Recorded(fx.writable, 61), 1);
    }
}

} // namespace
