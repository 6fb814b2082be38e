// The catalogue the build produced: every picture on the content server is a
// valid picture data file with a preview, the tables agree with the files, and
// the pack holds the showcase and enough of every type.
#include "content/CatalogueTables.h"
#include "pack/ResourcePack.h"
#include "picture/PictureFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

const fs::path kOut = TINTABEL_OUT_DIR;
const fs::path kServer = kOut / "content-server";

bool PngSize(const fs::path& path, int& w, int& h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    w = int(image.width), h = int(image.height);
    png_image_free(&image);
    return true;
}

class BuiltCatalogue : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(kServer)) << kServer << " is missing: build the default target first";
        const auto table = ReadBytes(kServer / "images_1_cnf.csv");
        ASSERT_TRUE(catalogue::ReadPictureTable(table.data(), table.size(), false, byType, byId));
    }
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
};

TEST_F(BuiltCatalogue, EveryServedPictureIsValidWithAtMost40ColoursAndAPreview)
{
    int pictures = 0, halves = 0;
    for (const auto& item : fs::directory_iterator(kServer / "images")) {
        if (item.path().extension() != ".zb") continue;
        SCOPED_TRACE(item.path().filename().string());
        const int id = std::stoi(item.path().stem().string());
        const auto bytes = ReadBytes(item.path());
        picfile::PictureData p;
        std::string why;
        ASSERT_TRUE(picfile::ReadCatalogue(bytes.data(), bytes.size(), p, &why)) << why;
        EXPECT_LE(p.colorCount(), 40);
        EXPECT_GE(std::min(p.width, p.height), 12);
        std::set<int> used(p.cells.begin(), p.cells.end());
        used.erase(0);
        EXPECT_FALSE(used.empty()) << "no numbered cell";
        EXPECT_EQ(int(used.size()), p.colorCount()) << "an unused colour number";
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(kServer / "images" / (std::to_string(id) + ".png"), w, h));
        EXPECT_EQ(w, p.width);
        EXPECT_EQ(h, p.height);
        ASSERT_TRUE(byId.count(id)) << "a served picture the table does not list";
        if (byId.at(id).typeId == 98) {
            ++halves;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width / 2; ++x)
                    ASSERT_EQ(p.cells[size_t(y * p.width + x)],
                              p.cells[size_t(y * p.width + p.width - 1 - x)]);
        }
        ++pictures;
    }
    EXPECT_GE(pictures, 400);
    EXPECT_EQ(pictures, int(byId.size())) << "every listed picture is served";
    EXPECT_GE(halves, 12);
}

TEST_F(BuiltCatalogue, PictureInfoAcceptsTheShowcase)
{
    // The maintainers' tool reads what the game reads.
    for (int id : kShowcaseIds) {
        const fs::path file = kServer / "images" / (std::to_string(id) + ".zb");
        const std::string command =
            (kOut / "tintabel-cli").string() + " picture info " + file.string() + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

TEST_F(BuiltCatalogue, TablesAgreeAndThePackHoldsTheShowcaseAndTwoOfEveryType)
{
    const auto typeBytes = ReadBytes(kServer / "type_cnf.csv");
    const auto types = catalogue::ReadTypeTable(typeBytes.data(), typeBytes.size());
    EXPECT_GE(types.size(), 13u);
    catalogue::TableVersions server, packed;
    ASSERT_TRUE(catalogue::ReadVersionJson(
        std::string(reinterpret_cast<const char*>(ReadBytes(kServer / "ver1.json").data()),
                    ReadBytes(kServer / "ver1.json").size()),
        server));
    EXPECT_EQ(ReadBytes(kServer / "images_cnf.csv"), ReadBytes(kServer / "images_1_cnf.csv"));
    // Every table the server holds is announced by its length and hash.
    const auto pictureTable = ReadBytes(kServer / "images_1_cnf.csv");
    EXPECT_TRUE(server.images1.given && server.images.given && server.type.given);
    EXPECT_TRUE(catalogue::MatchesDigest(server.images1, pictureTable.data(), pictureTable.size()));
    EXPECT_TRUE(catalogue::MatchesDigest(server.images, pictureTable.data(), pictureTable.size()));
    EXPECT_TRUE(catalogue::MatchesDigest(server.type, typeBytes.data(), typeBytes.size()));

    const auto packBytes = ReadBytes(kOut / "res" / "game.data");
    ResourcePack pack;
    ASSERT_TRUE(pack.loadFile(packBytes.data(), packBytes.size())) << "res/game.data";
    EXPECT_EQ(pack.read("res/images_1_cnf.csv"), ReadBytes(kServer / "images_1_cnf.csv"));
    EXPECT_EQ(pack.read("res/type_cnf.csv"), typeBytes);
    const auto ver = pack.read("res/ver1.json");
    ASSERT_TRUE(catalogue::ReadVersionJson(std::string(ver.begin(), ver.end()), packed));
    EXPECT_EQ(packed.imagesVer, server.imagesVer);
    EXPECT_EQ(packed.typeVer, server.typeVer);

    for (int id : kShowcaseIds) {
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_NE(byId.at(id).typeId, 98) << id;
        EXPECT_TRUE(pack.contains("data/" + std::to_string(id) + ".zb")) << id;
        EXPECT_TRUE(pack.contains("thumbnail/" + std::to_string(id) + ".png")) << id;
    }
    int packedPictures = 0;
    for (const ImagesType_s& t : types) {
        if (t.typeId == NEW_PLAYER_TYPE) continue;
        int inPack = 0;
        for (const Image_s& image : byType[t.typeId]) {
            const std::string id = std::to_string(image.imageId);
            const bool data = pack.contains("data/" + id + ".zb");
            EXPECT_EQ(data, pack.contains("thumbnail/" + id + ".png")) << id;
            if (data) {
                ++inPack;
                EXPECT_EQ(pack.read("data/" + id + ".zb"), ReadBytes(kServer / "images" / (id + ".zb")))
                    << id;
            }
        }
        EXPECT_GE(inPack, 2) << "type " << t.typeId;
        packedPictures += inPack;
    }
    // About a third ships inside the pack; the rest is fetched when needed.
    EXPECT_GT(packedPictures * 4, int(byId.size()));
    EXPECT_LT(packedPictures * 2, int(byId.size()));
}

} // namespace
