// A save cut short heals: opening a work whose image or record lags its works
// file and leaving writes them; and a child killed at random points of
// repeated saves always leaves files that read.
#include "PanelRig.h"

#include "content/GameDB.h"
#include "content/PlayerFiles.h"
#include "engine/render/Image.h"
#include "picture/PicturePaths.h"
#include "support/KillLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const Works_s* Record(int id)
{
    for (const Works_s& w : GameDB::GetInstance()->GetWorksList())
        if (w.imageId == id) return &w;
    return nullptr;
}

TEST(DrawPanelHeal, AWorkBehindItsWorksFileIsWrittenOnLeaving)
{
    enum class Image { None, Older, Newer };
    const struct
    {
        const char* name;
        std::vector<uint8_t> fills; // the works file
        int recorded;               // filled count on record; -1: no record
        Image image;
        bool heals;
        int completeTimes; // of the record after leaving
    } cases[] = {
        {"record and image agree", {1, 2, 0, 0, 0, 0}, 2, Image::Newer, false, 0},
        {"record behind", {1, 2, 3, 0, 0, 0}, 1, Image::Newer, true, 0},
        {"no record", {1, 0, 0, 0, 0, 0}, -1, Image::Newer, true, 0},
        {"image missing", {1, 2, 0, 0, 0, 0}, 2, Image::None, true, 0},
        {"image older", {1, 2, 0, 0, 0, 0}, 2, Image::Older, true, 0},
        {"finished, never recorded", {1, 2, 3, 1, 2, 3}, -1, Image::None, true, 1},
        {"no works file, record of fills", {}, 4, Image::None, true, 0},
        {"no works file, no record", {}, -1, Image::None, false, 0},
    };
    int id = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        BoardFixture fx;
        fx.Add(StripesPicture(id, c.fills));
        const std::string data = picfile::WorksDataPath(id, false, fx.writable);
        const std::string image = picfile::WorksImagePath(id, false, fx.writable);
        if (c.recorded >= 0) {
            GameDB db(fx.writable);
            db.ChangeImage(id, 6, c.recorded);
            ASSERT_TRUE(db.Save());
        }
        if (c.image != Image::None) {
            std::ofstream(image) << "stale";
            const auto dataTime = fs::last_write_time(data);
            fs::last_write_time(image, dataTime + std::chrono::seconds(c.image == Image::Older ? -5 : 5));
        }
        {
            PanelRig rig(fx, id);
            rig.panel->OnBtnBack();
            ASSERT_NE(rig.host.log.Last("CloseDrawPanel"), nullptr);
            EXPECT_EQ(rig.host.log.Last("CloseDrawPanel")->args[1], c.heals ? "1" : "0");
            EXPECT_EQ(rig.host.log.Count("tjCompletedImage"), c.completeTimes);
            const Works_s* r = Record(id);
            if (c.heals || c.recorded >= 0) {
                ASSERT_NE(r, nullptr);
                int right = 0;
                for (size_t i = 0; i < c.fills.size(); ++i)
                    right += c.fills[i] == StripesPicture(id, {}).cells[i];
                EXPECT_EQ(r->filledGrids, right);
                EXPECT_EQ(r->completeTimes, c.completeTimes);
            }
            if (c.heals) {
                te::Image png;
                EXPECT_TRUE(te::loadPngFile(image, png));
            }
        }
        // A second visit finds everything in agreement: nothing more is written
        // and a completion is not counted again.
        PanelRig again(fx, id);
        again.panel->OnBtnBack();
        EXPECT_EQ(again.host.log.Last("CloseDrawPanel")->args[1], "0");
        EXPECT_EQ(again.host.log.Count("tjCompletedImage"), 0);
        EXPECT_EQ(GameDB::GetInstance()->completedCount, c.completeTimes);
    }
}

// A child paints one cell and saves, over and over, and is killed at a random
// moment; every kill must leave files that read whole. Bounded to a few seconds.
TEST(DrawPanelHeal, KillsDuringRepeatedSavesLeaveFilesThatReadAndHeal)
{
    const int id = 90, edge = 12;
    BoardFixture fx;
    fx.Add(OneColourPicture(id, edge, edge));
    const std::string data = picfile::WorksDataPath(id, false, fx.writable);
    const std::string image = picfile::WorksImagePath(id, false, fx.writable);
    testsupport::KillLoopDef def;
    def.maxKills = 40;
    def.maxDelay = std::chrono::microseconds(40000);
    const testsupport::KillLoopResult loop = testsupport::KillAtRandom(
        def,
        [&](const std::function<void()>& ready) {
            PanelRig rig(fx, id);
            rig.TapWindow(rig.ColorButtonWindow(1));
            for (int n = 0;; ++n) {
                const int cell = n % (edge * edge);
                rig.panel->SetTile(
                    te::Vec2(25.0f + 50.0f * float(cell % edge), 25.0f + 50.0f * float(cell / edge)));
                rig.panel->SaveWithoutClosing(false);
                if (n == 0) ready();
            }
        },
        [&](int kill) {
            GameDB db(fx.writable, GameDB::Access::ReadOnly);
            EXPECT_TRUE(db.Recoveries().empty()) << "kill " << kill;
            EXPECT_TRUE(zbFiles::DamagedCopies(fx.writable + "game.dat").empty()) << "kill " << kill;
            std::vector<uint8_t> bytes;
            const zbFiles::ReadResult r = zbFiles::ReadBounded(data, size_t(edge * edge) + 1, bytes);
            EXPECT_TRUE(r == zbFiles::ReadResult::Missing || bytes.size() == size_t(edge * edge))
                << "kill " << kill;
            te::Image png;
            EXPECT_TRUE(!fs::exists(image) || te::loadPngFile(image, png)) << "kill " << kill;
            return true;
        });
    ASSERT_TRUE(loop.error.empty()) << loop.error;
    EXPECT_GE(loop.kills, 5);

    PanelRig rig(fx, id);
    const int onBoard = rig.panel->Model().FilledGrids();
    rig.panel->OnBtnBack();
    // Some kills came after saves, so there is progress to agree on.
    ASSERT_GT(onBoard, 0);
    const Works_s* r = Record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->filledGrids, onBoard);
    EXPECT_GE(fs::last_write_time(image), fs::last_write_time(data));
}

} // namespace
