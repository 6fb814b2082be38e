// A save killed before each of its file writes, then one start that does not
// open the picture: the start's healing leaves the record, the works file and
// the works image in agreement, and no temporary behind.
#include "PanelRig.h"

#include "content/GameDB.h"
#include "picture/DriftHeal.h"
#include "picture/PicturePaths.h"
#include "picture/WorksImage.h"

#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DriftHeal, ASaveKilledAtEachWriteAgreesAfterTheNextStart)
{
    const char* const steps[] = {"myworks/mydata/61.zb", "myworks/mydata/61.lapse", "myworks/myimage/61.png",
                                 "game.dat"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        const int id = 61;
        BoardFixture fx;
        const FixturePicture picture = StripesPicture(id, {1, 0, 0, 0, 0, 0});
        fx.Add(picture);
        {
            // A first visit saved whole: works file, image and record of one fill.
            PanelRig rig(fx, id);
            rig.panel->SaveWithoutClosing(false);
        }
        ASSERT_TRUE(fs::exists(picfile::WorksImagePath(id, false, fx.writable)));
        const std::string killedAt = fx.writable + step;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PanelRig rig(fx, id);
            rig.TapWindow(rig.ColorButtonWindow(2));
            rig.TapCell(1, 1);
            rig.TapWindow(rig.ColorButtonWindow(3));
            rig.TapCell(2, 1);
            // Killed as the write starts: its temporary is open, nothing in it.
            te::setWriteGate([&](const std::string& path) {
                if (path == killedAt) ::_exit(0);
                return true;
            });
            rig.panel->OnBtnBack();
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write was never reached";

        // The next start, a second later, without opening the picture.
        fx.Install();
        GameDB* db = GameDB::GetInstance();
        picfile::DriftHeal heal(fx.writable, std::time(nullptr) + 1);
        std::vector<picfile::HealedWork> healed;
        int slices = 0;
        while (heal.Step(*db, 1, healed)) ASSERT_LT(++slices, 10);

        const std::string works = Slurp(picfile::WorksDataPath(id, false, fx.writable));
        int right = 0;
        for (size_t i = 0; i < works.size(); ++i) right += uint8_t(works[i]) == picture.cells[i];
        GameDB after(fx.writable, GameDB::Access::ReadOnly);
        ASSERT_EQ(after.GetWorksList().size(), 1u);
        EXPECT_EQ(after.GetWorksList()[0].filledGrids, right);
        // The image is the one the works file makes.
        const std::string expected = fx.writable + "expected.png";
        ASSERT_TRUE(picfile::SaveWorksImage(
            expected,
            [&] {
                picfile::PictureData p;
                p.width = picture.cols;
                p.height = picture.rows;
                p.cells = picture.cells;
                p.palette = picture.palette;
                return p;
            }(),
            std::vector<uint8_t>(works.begin(), works.end())));
        EXPECT_EQ(Slurp(picfile::WorksImagePath(id, false, fx.writable)), Slurp(expected));
        fs::remove(expected);
        for (const auto& e : fs::recursive_directory_iterator(fx.writable))
            EXPECT_NE(e.path().extension(), ".temp") << e.path();
        // Healed once: the next start finds nothing to do.
        picfile::DriftHeal again(fx.writable, std::time(nullptr) + 1);
        std::vector<picfile::HealedWork> none;
        while (again.Step(*GameDB::GetInstance(), 8, none)) {
        }
        EXPECT_TRUE(none.empty());
    }
}

} // namespace
