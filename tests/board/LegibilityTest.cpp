// Every picture shipped in the resource pack: with clear numbers on, no
// palette number sits below 4.5 : 1 on its swatch. The shares under both
// rules are recorded with the test's result.
#include "board/logic/NumberColour.h"
#include "content/CatalogueTables.h"
#include "pack/ResourcePack.h"
#include "picture/PictureFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

// Measures each swatch twice, with the number colour of the classic rule and with that of clear
// numbers. Only the second has to pass; the first is just counted for the record.
TEST(Legibility, NoPackedSwatchIsBelowFourAndAHalfWithClearNumbers)
{
    // The pack is read from the build's output folder, so it must have been built before this test
    // runs.
    const fs::path packPath = fs::path(TINTABEL_OUT_DIR) / "res" / "game.data";
    const auto packBytes = ReadBytes(packPath);
    ResourcePack pack;
    ASSERT_TRUE(pack.loadFile(packBytes.data(), packBytes.size()))
        << packPath << ": build the default target";
    const auto table = pack.read("res/images_1_cnf.csv");
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
    ASSERT_TRUE(catalogue::ReadPictureTable(table.data(), table.size(), false, byType, byId));
    std::set<int> ids;
    for (const auto& [id, image] : byId) ids.insert(id);

    int pictures = 0, swatches = 0, classicBelow = 0, classicBelow3 = 0, contrastBelow = 0;
    for (int id : ids) {
        const std::string name = "data/" + std::to_string(id) + ".zb";
        // The table may list pictures that the pack does not hold; these are passed over and not
        // counted.
        if (!pack.contains(name)) continue;
        const auto bytes = pack.read(name);
        picfile::PictureData p;
        ASSERT_TRUE(picfile::ReadCatalogue(bytes.data(), bytes.size(), p)) << name;
        ++pictures;
        // Colour numbers start at 1, as 0 is the background in the cells.
        for (int k = 1; k <= p.colorCount(); ++k) {
            const picfile::Rgb c = p.color(k);
            const BoardColor s{c.r, c.g, c.b};
            const double classic = ContrastRatio(s, NumberColourFor(s, false));
            const double contrast = ContrastRatio(s, NumberColourFor(s, true));
            ++swatches;
            // Each comparison adds 1 when it is true and 0 when it is not.
            classicBelow += classic < 4.5;
            classicBelow3 += classic < 3.0;
            contrastBelow += contrast < 4.5;
            // A failure here does not stop the loop, so one run names each swatch that falls
            // short.
            EXPECT_GE(contrast, 4.5) << name << " colour " << k;
        }
    }
    // With no pictures read, the loop above would check nothing and the test would pass; this also
    // comes before the shares, which divide by the number of swatches.
    ASSERT_GT(pictures, 50) << "the pack holds too few pictures to judge";
    // A percentage as text: 3 of 200 swatches gives 1.500000.
    const auto share = [&](int n) { return std::to_string(100.0 * n / swatches); };
    RecordProperty("pictures", pictures);
    RecordProperty("swatches", swatches);
    RecordProperty("classic_below_4_5_percent", share(classicBelow));
    RecordProperty("classic_below_3_percent", share(classicBelow3));
    RecordProperty("contrast_below_4_5_percent", share(contrastBelow));
    std::printf("%d packed pictures, %d swatches; below 4.5:1: classic rule %s %%, clear numbers %s %%; "
                "below 3:1 under the classic rule: %s %%\n",
                pictures, swatches, share(classicBelow).c_str(), share(contrastBelow).c_str(),
                share(classicBelow3).c_str());
    EXPECT_EQ(contrastBelow, 0);
}

} // namespace
