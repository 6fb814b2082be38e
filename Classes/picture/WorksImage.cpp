// Rendering progress into RGB and writing it as PNG.
#include "picture/WorksImage.h"

#include "pack/SaveDataToPNG.h"

namespace picfile {

namespace {

void Put(std::vector<uint8_t>& rgb, size_t cell, Rgb c)
{
    rgb[cell * 3] = c.r;
    rgb[cell * 3 + 1] = c.g;
    rgb[cell * 3 + 2] = c.b;
}

} // namespace

std::vector<uint8_t> BuildWorksImage(const PictureData& picture, const std::vector<uint8_t>& fills)
{
    std::vector<uint8_t> rgb(picture.cells.size() * 3, 255);
    for (size_t i = 0; i < picture.cells.size(); ++i)
        if (picture.cells[i] != 0) Put(rgb, i, WorksColor(picture, i, i < fills.size() ? fills[i] : 0));
    return rgb;
}

std::vector<uint8_t> BuildPreviewImage(const PictureData& picture)
{
    return BuildWorksImage(picture, {});
}

bool SaveWorksImage(const std::string& path, const PictureData& picture, const std::vector<uint8_t>& fills)
{
    const std::vector<uint8_t> rgb = BuildWorksImage(picture, fills);
    return saveDataToPNG(path, rgb.data(), picture.width, picture.height);
}

bool SavePreviewImage(const std::string& path, const PictureData& picture)
{
    const std::vector<uint8_t> rgb = BuildPreviewImage(picture);
    return saveDataToPNG(path, rgb.data(), picture.width, picture.height);
}

} // namespace picfile
