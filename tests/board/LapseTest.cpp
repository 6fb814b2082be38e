// The board records its work's fill order and keeps it across visits; a
// damaged time-lapse never stands in the way of opening or saving.
#include "PanelRig.h"

#include "engine/platform/Log.h"
#include "picture/LapseFile.h"
#include "picture/LapseReplay.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using picfile::LapseChange;

// Carries over just the size, cells and palette, which is what the file readers here need to match
// a file to its picture. The fixture's fills stay behind, as they belong to the works file.
picfile::PictureData PictureOf(const FixturePicture& f)
{
    picfile::PictureData p;
    p.width = f.cols;
    p.height = f.rows;
    p.cells = f.cells;
    p.palette = f.palette;
    return p;
}

// Reads the time-lapse back from disk rather than from a panel, so it sees only what a visit has
// written by then. The outcome of the load goes to how, apart from the changes themselves.
std::vector<LapseChange> ReadLapseOf(const BoardFixture& fx, const FixturePicture& f, picfile::LapseLoad& how)
{
    std::vector<LapseChange> changes;
    how = picfile::LoadLapseFile(picfile::LapsePath(f.id, false, fx.writable), PictureOf(f), changes);
    return changes;
}

// Each visit has its own block, so the rig is gone before the files are read and the second visit
// can know the first one's work only from disk.
TEST(DrawPanelLapse, RecordsEveryChangeInOrderOverTwoVisits)
{
    BoardFixture fx;
    const FixturePicture f = StripesPicture(41);
    fx.Add(f);
    {
        PanelRig rig(fx, f.id);
        rig.TapWindow(rig.ColorButtonWindow(1));
        // Taps take x, then y counted from the bottom row, on a board 3 columns wide: (0, 1) is
        // the top-left cell, file cell 0, and (0, 0) is the row below it, file cell 3.
        rig.TapCell(0, 1); // file cell 0, right
        rig.TapCell(1, 1); // file cell 1, wrong
        rig.TapCell(1, 1); // and emptied again
        rig.TapCell(0, 0); // file cell 3, right
        rig.panel->OnBtnBack();
    }
    picfile::LapseLoad how;
    // Pairs of file cell and new fill, where 0 means emptied. The wrong fill of cell 1 and its
    // removal both stay in the list: they do not cancel out.
    const std::vector<LapseChange> first = {{0, 1}, {1, 1}, {1, 0}, {3, 1}};
    EXPECT_EQ(ReadLapseOf(fx, f, how), first);
    EXPECT_EQ(how, picfile::LapseLoad::Read);
    {
        PanelRig rig(fx, f.id);
        rig.TapWindow(rig.ColorButtonWindow(2));
        rig.TapCell(1, 1);
        rig.panel->OnBtnBack();
    }
    std::vector<LapseChange> both = first;
    // The second visit adds to the end of the stored list and leaves the earlier entries as they
    // were.
    both.push_back({1, 2});
    const std::vector<LapseChange> changes = ReadLapseOf(fx, f, how);
    EXPECT_EQ(changes, both);
    const picfile::PictureData picture = PictureOf(f);
    const std::vector<uint8_t> works =
        picfile::LoadWorksFile(picfile::WorksDataPath(f.id, false, fx.writable), picture);
    // The works file and the time-lapse are separate files, so this holds one to the other after
    // two visits.
    EXPECT_EQ(picfile::PlanLapse(picture, works, changes).unexplainedCells, 0);

    // Leaving untouched writes nothing, the time-lapse included.
    {
        PanelRig rig(fx, f.id);
        rig.panel->OnBtnBack();
    }
    EXPECT_EQ(ReadLapseOf(fx, f, how), both);
}

TEST(DrawPanelLapse, ADamagedOrStrayTimeLapseIsDroppedWithOneLogLine)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> fills; // the works file; empty: none
        // The row with zero bytes gives its length, 16, because a plain literal would end at the
        // first zero. An empty string makes the test write a well-formed time-lapse instead.
        std::string lapse;          // the file's bytes
        bool logged;
    } cases[] = {
        {"garbage beside a work", {1, 0, 0, 0, 0, 0}, "not a time-lapse at all", true},
        {"header of another picture",
         {1, 0, 0, 0, 0, 0},
         std::string("TLPS\1\0\0\0\7\0\0\0\0\0\0\0", 16),
         true},
        {"left from a restarted work", {}, "", false},
    };
    // Raised before use, so the cases run as pictures 51, 52 and 53.
    int id = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fx;
        const FixturePicture f = StripesPicture(++id, c.fills);
        fx.Add(f);
        const std::string lapse = picfile::LapsePath(f.id, false, fx.writable);
        if (c.lapse.empty()) {
            ASSERT_TRUE(picfile::SaveLapseFile(lapse, 6, {{0, 1}, {4, 2}}));
        } else {
            std::ofstream(lapse, std::ios::binary) << c.lapse;
        }
        std::vector<std::string> lines;
        // Set before the rig is built, so that lines logged while the board opens are caught too.
        te::setLogSink([&](const std::string& line) {
            if (line.find("time-lapse") != std::string::npos) lines.push_back(line);
        });
        {
            PanelRig rig(fx, f.id);
            EXPECT_TRUE(rig.panel->IsLoaded());
            // The work survives whatever the time-lapse holds: the one fill, colour 1 in file cell
            // 0, is still counted as right.
            EXPECT_EQ(rig.panel->Model().FilledGrids(), c.fills.empty() ? 0 : 1);
            rig.TapWindow(rig.ColorButtonWindow(3));
            rig.TapCell(2, 0); // file cell 5
            rig.panel->OnBtnBack();
            EXPECT_EQ(rig.host.log.Last("CloseDrawPanel")->args[1], "1");
        }
        // The sink refers to the local lines, so it must be taken off before they go out of scope.
        te::setLogSink(nullptr);
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
        picfile::LapseLoad how;
        // Only the new tap is left. Neither the old entries {0, 1} and {4, 2} nor the fill already
        // on the board in cell 0 turn up in the new list.
        EXPECT_EQ(ReadLapseOf(fx, f, how), (std::vector<LapseChange>{{5, 3}}));
    }
}

} // namespace
