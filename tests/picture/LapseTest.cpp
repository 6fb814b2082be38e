// The time-lapse: its file, the bounded log, the replay and the GIF.
#include "picture/LapseFile.h"
#include "picture/LapseFrames.h"
#include "picture/LapseGif.h"
#include "picture/LapseLog.h"
#include "picture/LapseReplay.h"
#include "picture/WorksImage.h"
#include "support/Files.h"
#include "support/SmallPicture.h"
#include "support/TempDir.h"
#include "tests/picture/GifFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace testsupport;

using namespace picfile;

namespace {

// Replays the steps in order on its own copy of the fills, so the last step for a cell wins. Every
// step must name a cell inside the grid, because the index is not checked.
std::vector<uint8_t> Apply(std::vector<uint8_t> fills, const std::vector<LapseChange>& steps)
{
    for (const LapseChange& c : steps) fills[c.cell] = c.fill;
    return fills;
}

TEST(LapseFile, RoundTripsAndRefusesDamage)
{
    const PictureData p = SmallPicture(); // cells 1 2 0 / 3 3 1
    // Cell 1 gets a wrong fill, 3 where the picture has 2, and is then erased with 0. Both are
    // legal records and must come back in the same order.
    const std::vector<LapseChange> changes = {{0, 1}, {1, 3}, {1, 0}, {5, 1}};
    const std::vector<uint8_t> good = EncodeLapse(p.cells.size(), changes);
    std::vector<LapseChange> read;
    ASSERT_TRUE(ReadLapse(good.data(), good.size(), p, read));
    EXPECT_EQ(read, changes);

    // Each call damages a fresh copy of the good bytes, so every row of the table differs from a
    // readable file in one place only.
    auto with = [&](size_t at, uint8_t byte) {
        std::vector<uint8_t> b = good;
        b[at] = byte;
        return b;
    };
    const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // The byte offsets used here are 0 for the magic, 4 for the version, 8 for the cell count and
    // 12 for the record count. Six cells allow 4 × 6 = 24 records, so 25 is the first count
    // refused. The last three rows state the right cell count and break a rule of the picture
    // instead: cells run from 0 to 5, fills stop at 3, and cell 2 is background.
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"empty", {}},
        {"header only in part", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"magic", with(0, 'X')},
        {"version", with(4, 2)},
        {"another cell count", with(8, 7)},
        {"record count past the bound", with(12, 25)},
        {"cut short", cut},
        {"trailing byte", longer},
        {"cell past the grid", EncodeLapse(6, {{6, 1}})},
        {"fill above the palette", EncodeLapse(6, {{0, 4}})},
        {"fill on background", EncodeLapse(6, {{2, 1}})},
    };
    // When the first case runs, the list still holds the four changes of the good read, so finding
    // it empty proves that a refused file clears it. The reason string is new for each case and
    // cannot carry over from the one before.
    for (const auto& d : damaged) {
        std::string why;
        EXPECT_FALSE(ReadLapse(d.bytes.data(), d.bytes.size(), p, read, &why)) << d.name;
        EXPECT_TRUE(read.empty()) << d.name;
        EXPECT_FALSE(why.empty()) << d.name;
    }
    // Erasing a background cell is a no-op the board never records, but harmless.
    const std::vector<uint8_t> zeroOnBackground = EncodeLapse(6, {{2, 0}});
    EXPECT_TRUE(ReadLapse(zeroOnBackground.data(), zeroOnBackground.size(), p, read));
}

TEST(LapseFile, LoadSaysMissingReadOrDamaged)
{
    TempDir dir;
    const PictureData p = SmallPicture();
    std::vector<LapseChange> read;
    // A file that is not there must be told apart from one that is there but unreadable, so the
    // loader answers with three values rather than a bool.
    EXPECT_EQ(LoadLapseFile(dir / "none.lapse", p, read), LapseLoad::Missing);
    ASSERT_TRUE(SaveLapseFile(dir / "a.lapse", 6, {{0, 1}}));
    EXPECT_EQ(LoadLapseFile(dir / "a.lapse", p, read), LapseLoad::Read);
    EXPECT_EQ(read.size(), 1u);
    // The length is one byte past the header plus 4 × 4 × 6 = 96 bytes: four changes for each of
    // six cells, four bytes a change. The list still holds the change read from a.lapse, and the
    // damaged load must empty it.
    WriteBytes(dir / "big.lapse", std::vector<uint8_t>(kLapseHeaderBytes + 4 * 4 * 6 + 1, 0));
    EXPECT_EQ(LoadLapseFile(dir / "big.lapse", p, read), LapseLoad::Damaged);
    EXPECT_TRUE(read.empty());
}

TEST(LapseLog, CompactsPastFourChangesPerCellKeepingEachCellsLast)
{
    LapseLog log;
    log.Reset(3);
    // 12 changes fit (4 per cell); the 13th compacts.
    const LapseChange seq[] = {{0, 1}, {1, 2}, {0, 0}, {2, 3}, {1, 0}, {0, 1},
                               {2, 0}, {1, 2}, {2, 3}, {0, 0}, {1, 1}, {0, 2}};
    for (const LapseChange& c : seq) log.Record(c.cell, c.fill);
    EXPECT_EQ(log.Changes().size(), 12u);
    // The 13th change goes over 4 × 3 = 12, and only the last change of each cell stays, in the
    // order those were recorded: cell 1 last at the 11th, cell 0 at the 12th, cell 2 with this
    // one. Hence 1, 0, 2 and not the order of the grid.
    log.Record(2, 1);
    const std::vector<LapseChange> compacted = {{1, 1}, {0, 2}, {2, 1}};
    EXPECT_EQ(log.Changes(), compacted);
    log.Record(7, 1); // past the grid: not a change of this picture
    EXPECT_EQ(log.Changes().size(), 3u);

    // An earlier visit's file over the bound is compacted on arrival.
    LapseLog again;
    // One cell allows four changes, so five handed to Reset are already too many and shrink to the
    // last one.
    again.Reset(1, std::vector<LapseChange>(5, {0, 1}));
    EXPECT_EQ(again.Changes(), (std::vector<LapseChange>{{0, 1}}));
}

// 4 × 3, two colours and a background cell.
PictureData Grid()
{
    PictureData p;
    p.width = 4;
    p.height = 3;
    p.palette = {0xC03020, 0x2050B0};
    // Cell 5 is the only background, which leaves 11 cells to fill. The unexplained counts in
    // ReplayCases are worked out from that number.
    p.cells = {1, 1, 2, 2, 1, 0, 2, 2, 1, 1, 1, 2};
    return p;
}

// One state of the works with a recording that may or may not account for it. The last field is
// the number of cells whose fill in the works the recording does not lead to.
struct ReplayCase
{
    const char* name;
    std::vector<uint8_t> works;
    std::vector<LapseChange> recorded;
    int unexplained;
};

std::vector<ReplayCase> ReplayCases()
{
    const PictureData p = Grid();
    std::vector<uint8_t> done = p.cells;
    // Every cell painted once, a wrong fill and its correction included.
    std::vector<LapseChange> fresh = {{0, 2}, {0, 0}};
    for (uint32_t i = 0; i < 12; ++i)
        if (p.cells[i]) fresh.push_back({i, p.cells[i]});
    // Painted over and over, then compacted by the log.
    LapseLog log;
    log.Reset(12);
    // Five rounds over 11 cells make 55 records, past the bound of 4 × 12 = 48, so the log has to
    // compact on the way. Even rounds record the wrong colour and odd rounds erase. The last round
    // leaves wrong colours, which the loop after this one corrects so that the recording ends at
    // the finished picture.
    for (int round = 0; round < 5; ++round)
        for (uint32_t i = 0; i < 12; ++i)
            if (p.cells[i]) log.Record(i, uint8_t(round % 2 ? 0 : (p.cells[i] == 1 ? 2 : 1)));
    for (uint32_t i = 0; i < 12; ++i)
        if (p.cells[i]) log.Record(i, p.cells[i]);
    // Begun before recording: the first row was filled, then the rest recorded.
    std::vector<LapseChange> later;
    // Starting at cell 4 leaves the four cells of the first row without a record, which gives the
    // 4 unexplained cells expected below.
    for (uint32_t i = 4; i < 12; ++i)
        if (p.cells[i]) later.push_back({i, p.cells[i]});
    std::vector<uint8_t> half = done;
    half[7] = 1; // a wrong fill left in place
    std::vector<LapseChange> halfRecorded = {{0, 1}, {7, 1}};
    // With no recording, all 11 filled cells are unexplained. The works ahead of their recording
    // have 11 filled cells, of which 0, 1, 3 and 7 are recorded, so 7 remain. A wrong fill that
    // was recorded counts as explained: cell 7 should be 2, but both the works and the recording
    // say 1.
    return {
        {"fresh work", done, fresh, 0},
        {"compacted", done, log.Changes(), 0},
        {"begun before recording", done, later, 4},
        {"dropped file", done, {}, 11},
        {"works behind its recording", half, {{0, 1}, {1, 1}, {7, 1}, {3, 2}}, 7},
        {"unfinished with a wrong fill", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, halfRecorded, 0},
    };
}

TEST(LapseReplay, EndsAtTheWorksWhateverTheRecordingExplains)
{
    const PictureData p = Grid();
    for (const ReplayCase& c : ReplayCases()) {
        SCOPED_TRACE(c.name);
        const LapsePlan plan = PlanLapse(p, c.works, c.recorded);
        EXPECT_EQ(plan.recordedChanges, int(c.recorded.size()));
        EXPECT_EQ(plan.unexplainedCells, c.unexplained);
        // This holds for unexplained cells too: whether the plan puts them in its first state or
        // in its steps, replaying must end exactly at the works.
        EXPECT_EQ(Apply(plan.first, plan.steps), c.works);
        EXPECT_EQ(BuildWorksImage(p, Apply(plan.first, plan.steps)), BuildWorksImage(p, c.works));
    }
}

TEST(LapseGif, DecodesToTheStatedFramesEndingAtTheWorksImage)
{
    TempDir dir;
    const PictureData p = Grid();
    for (const ReplayCase& c : ReplayCases()) {
        SCOPED_TRACE(c.name);
        LapseGifInfo info;
        std::string error;
        const std::string path = dir / "lapse.gif";
        ASSERT_TRUE(WriteLapseGif(path, p, c.works, c.recorded, LapseGifDef{}, info, &error)) << error;
        const LapsePlan plan = PlanLapse(p, c.works, c.recorded);
        // One frame for the start and one for each change the works image shows.
        int shown = 0;
        // Replays the plan beside the writer and compares the works image before and after each
        // step. A step that leaves the image as it was must not get a frame, so it is not counted.
        std::vector<uint8_t> fills = plan.first;
        for (const LapseChange& step : plan.steps) {
            const std::vector<uint8_t> before = BuildWorksImage(p, fills);
            fills[step.cell] = step.fill;
            shown += BuildWorksImage(p, fills) != before;
        }
        EXPECT_EQ(info.frames, shown + 1);
        // At 150 pixels a cell, the 4 × 3 grid becomes 600 × 450.
        EXPECT_EQ(info.scale, 150);
        EXPECT_EQ(info.width, 600);
        EXPECT_EQ(info.height, 450);
        const DecodedGif gif = DecodeGifFile(path);
        ASSERT_TRUE(gif.ok);
        EXPECT_EQ(gif.width, 600);
        EXPECT_EQ(gif.height, 450);
        ASSERT_EQ(int(gif.frames.size()), info.frames);
        EXPECT_EQ(gif.frames.front().rgb, ScaleRgb(BuildWorksImage(p, plan.first), 4, 3, 150));
        EXPECT_EQ(gif.frames.back().rgb, ScaleRgb(BuildWorksImage(p, c.works), 4, 3, 150));
        // The finished picture is held for 150 hundredths, that is 1.5 seconds. The total checked
        // below includes this hold.
        EXPECT_EQ(gif.frames.back().delayCentis, 150);
        int centis = 0;
        for (const GifFrame& f : gif.frames) centis += f.delayCentis;
        EXPECT_NEAR(info.seconds, centis / 100.0, 1e-9);
    }
}

// Drops every fourth byte so that RGBA frames can be compared with the packed RGB of the works
// image and the decoded GIF. The length must be a multiple of four.
std::vector<uint8_t> RgbOf(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

TEST(LapseFrames, StepForStepTheFramesOfTheGifEndingAtTheWorksImage)
{
    TempDir dir;
    const PictureData p = Grid();
    for (const ReplayCase& c : ReplayCases()) {
        SCOPED_TRACE(c.name);
        const LapsePlan plan = PlanLapse(p, c.works, c.recorded);
        LapseGifInfo info;
        const std::string path = dir / "lapse.gif";
        ASSERT_TRUE(WriteLapseGif(path, p, c.works, c.recorded, LapseGifDef{}, info));
        const DecodedGif gif = DecodeGifFile(path);
        ASSERT_TRUE(gif.ok);
        // The same plan drives these frames and, through the same inputs, the GIF, so step n here
        // must show what GIF frame n shows. Step 0 is the state before any change.
        LapseFrames frames(p, plan);
        // Few enough changes for the GIF to give each its own frame.
        ASSERT_EQ(frames.StepCount() + 1, gif.frames.size());
        for (size_t step = 0; step <= frames.StepCount(); ++step) {
            // The copy has to be taken before AdvanceTo, which changes the pixels that Rgba
            // returns. The frame has one pixel per cell, four bytes each, so cell 5 starts at byte
            // 20.
            const std::vector<uint8_t> before = frames.Rgba();
            const CellBox box = frames.AdvanceTo(step);
            EXPECT_EQ(ScaleRgb(RgbOf(frames.Rgba()), 4, 3, 150), gif.frames[step].rgb) << "step " << step;
            // What changed lies in the box answered.
            for (int cell = 0; cell < 12; ++cell) {
                const bool moved = !std::equal(before.begin() + cell * 4, before.begin() + cell * 4 + 4,
                                               frames.Rgba().begin() + cell * 4);
                const int x = cell % 4, y = cell / 4;
                if (moved) {
                    // The corners of the box are inclusive, so a change of a single cell has x0
                    // equal to x1 and y0 equal to y1.
                    EXPECT_TRUE(x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) << cell;
                }
            }
        }
        EXPECT_EQ(RgbOf(frames.Rgba()), BuildWorksImage(p, c.works));
        EXPECT_TRUE(frames.AdvanceTo(frames.StepCount() + 5).empty()) << "nothing past the end";
    }
}

TEST(LapseFrames, TimeMapsOntoStepsFromNoneToAll)
{
    const PictureData p = Grid();
    const LapsePlan plan = PlanLapse(p, p.cells, ReplayCases().front().recorded);
    const LapseFrames frames(p, plan);
    const size_t n = frames.StepCount();
    ASSERT_GT(n, 4u);
    // The replay lasts 4 seconds and a step counts only once its share of the time has fully
    // passed. With 13 steps, 1 second gives 13 / 4 = 3 and 3.999 seconds gives 12. Times before
    // the start or past the end stay at 0 and n.
    const struct
    {
        double elapsed;
        size_t step;
    } cases[] = {{-1, 0}, {0, 0}, {1, n / 4}, {2, n / 2}, {3.999, n - 1}, {4, n}, {9, n}};
    for (const auto& c : cases) EXPECT_EQ(frames.StepAt(c.elapsed, 4.0), c.step) << c.elapsed;
    EXPECT_EQ(frames.StepAt(0, 0), n) << "no time: the finished picture at once";
}

TEST(LapseGif, BoundsFramesAndTimeAndWritesOnlyWhatChanged)
{
    TempDir dir;
    // 80 × 80 of three colours, every cell recorded once in reading order.
    PictureData p;
    p.width = p.height = 80;
    p.palette = {0xFF0000, 0x00A000, 0x0000FF};
    p.cells.resize(6400);
    std::vector<LapseChange> changes;
    for (uint32_t i = 0; i < 6400; ++i) {
        // The colour depends on the row alone: rows 0, 1, 2 get fills 1, 2, 3, and row 3 starts
        // again at 1.
        p.cells[i] = uint8_t(1 + (i / 80) % 3);
        changes.push_back({i, p.cells[i]});
    }
    LapseGifInfo info;
    const std::string path = dir / "big.gif";
    ASSERT_TRUE(WriteLapseGif(path, p, p.cells, changes, LapseGifDef{}, info));
    EXPECT_EQ(info.frames, 150);
    EXPECT_EQ(info.scale, 7);
    EXPECT_EQ(info.width, 560);
    // The moving part should take about six seconds, and the last frame adds its hold of 1.5. GIF
    // delays are whole hundredths, so the total may fall a little short: 149 frames at 0.04
    // seconds run 5.96.
    EXPECT_LE(info.seconds, 6.0 + 1.5);
    EXPECT_GT(info.seconds, 5.5 + 1.5);
    const DecodedGif gif = DecodeGifFile(path);
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), 150u);
    EXPECT_LE(gif.paletteSize, 256);
    // Each moving frame covers about 43 cells in reading order: one or two rows of cells, whole width.
    for (size_t f = 1; f < gif.frames.size(); ++f) EXPECT_LE(gif.frames[f].height, 3 * 7) << f;
    EXPECT_EQ(gif.frames.back().rgb, ScaleRgb(BuildWorksImage(p, p.cells), 80, 80, 7));

    // In a random order every frame's box is nearly the whole picture and
    // mostly transparent: each frame, laid over the ones before, is the works
    // image after its share of the fills.
    std::vector<LapseChange> shuffled = changes;
    // The fixed seed keeps the order the same from run to run. The expected frames are built from
    // the shuffled list itself, so the test does not depend on which order comes out.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    ASSERT_TRUE(WriteLapseGif(path, p, p.cells, shuffled, LapseGifDef{}, info));
    const DecodedGif random = DecodeGifFile(path);
    ASSERT_TRUE(random.ok);
    ASSERT_EQ(random.frames.size(), 150u);
    std::vector<uint8_t> fills(6400, 0);
    EXPECT_EQ(random.frames.front().rgb, ScaleRgb(BuildWorksImage(p, fills), 80, 80, 7));
    for (size_t f = 1; f < random.frames.size(); ++f) {
        // Frame f shows the first 6400 × f / 149 changes, rounded down: 42 after frame 1, 85 after
        // frame 2 and all 6400 after frame 149. Each range starts where the one before ended, so
        // no change is skipped or applied twice.
        for (size_t i = 6400 * (f - 1) / 149; i < 6400 * f / 149; ++i)
            fills[shuffled[i].cell] = shuffled[i].fill;
        ASSERT_EQ(random.frames[f].rgb, ScaleRgb(BuildWorksImage(p, fills), 80, 80, 7)) << "frame " << f;
    }

    // A shorter time with the same frame bound keeps two hundredths a frame.
    LapseGifDef quick;
    quick.seconds = 1;
    ASSERT_TRUE(WriteLapseGif(path, p, p.cells, changes, quick, info));
    // Fifty frames of 0.02 seconds fill the one second, and the 51st is the finished picture with
    // its hold.
    EXPECT_EQ(info.frames, 51);
    EXPECT_NEAR(info.seconds, 1.0 + 1.5, 1e-9);
}

} // namespace
