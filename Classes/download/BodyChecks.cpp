#include "download/BodyChecks.h"

#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "picture/PictureFile.h"

#include <string>
#include <vector>

namespace download {

bool CheckPreviewImage(const uint8_t* bytes, size_t size)
{
    te::Image image;
    if (!te::decodePng(bytes, size, image, "downloaded preview image")) return false;
    if (image.width > kMaxPreviewSide || image.height > kMaxPreviewSide) {
        te::logLine("download: refused a preview image of %dx%d", image.width, image.height);
        return false;
    }
    return true;
}

bool CheckPictureData(const uint8_t* bytes, size_t size)
{
    picfile::PictureData picture;
    std::string why;
    if (picfile::ReadCatalogue(bytes, size, picture, &why)) return true;
    te::logLine("download: refused a picture data file: %s", why.c_str());
    return false;
}

bool CheckTypeTable(const uint8_t* bytes, size_t size)
{
    std::vector<ImagesType_s> types;
    return catalogue::ReadTypeTable(bytes, size, catalogue::TableCheck::Strict, types);
}

bool CheckPictureTable(const uint8_t* bytes, size_t size)
{
    catalogue::PicturesByType byType;
    catalogue::PicturesById byId;
    return catalogue::ReadPictureTable(
        bytes, size, [] { return false; }, byType, byId, catalogue::TableCheck::Strict);
}

bool ReadServerVersions(const uint8_t* bytes, size_t size, catalogue::TableVersions& versions)
{
    const std::string text =
        size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
    if (catalogue::ReadVersionJson(text, versions)) return true;
    te::logLine("download: refused a version file that is not a JSON object");
    return false;
}

} // namespace download
