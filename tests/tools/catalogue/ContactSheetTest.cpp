// The contact sheet command, run as maintainers run it, over a small tree.
#include "TableWriters.h"
#include "picture/PictureFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

std::string RunCommand(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buf[256];
    while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
    status = pipe ? pclose(pipe) : -1;
    return out;
}

TEST(ContactSheet, DrawsThePicturesOfATreeAndMarksTheAbsentOnes)
{
    const fs::path root = fs::temp_directory_path() / ("tintabel_sheet_" + std::to_string(getpid()));
    fs::remove_all(root);
    picfile::PictureData p;
    p.width = 12;
    p.height = 12;
    p.palette = {0x00C81E1E};
    p.cells.assign(144, 1);
    WriteBytes(root / "images" / "10001.zb", picfile::EncodePicture(p, picfile::Envelope::Catalogue));
    WriteBytes(root / "images_1_cnf.csv", catbuild::EncodeImagesTable({{1, 10001, 1}, {1, 10002, 1}}));
    const std::string types = "1,501,Animals,1\n";
    WriteBytes(root / "type_cnf.csv", std::vector<uint8_t>(types.begin(), types.end()));

    const std::string cli = (fs::path(TINTABEL_OUT_DIR) / "tintabel-cli").string();
    const fs::path sheet = root / "sheet.png";
    int status = 0;
    const std::string out =
        RunCommand(cli + " catalogue sheet " + root.string() + " " + sheet.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"pictures\":1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"missing\":1"), std::string::npos) << out;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, sheet.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // The 12-cell picture is drawn 10 pixels a cell in its own colour.
    size_t red = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        red += rgb[i] == 0xC8 && rgb[i + 1] == 0x1E && rgb[i + 2] == 0x1E;
    EXPECT_EQ(red, 120u * 120u);

    RunCommand(cli + " catalogue sheet " + (root / "images").string() + " " + sheet.string() + " 2>/dev/null",
               status);
    EXPECT_NE(status, 0) << "a folder without a picture table";
    fs::remove_all(root);
}

} // namespace
