#include "download/BodyChecks.h"

#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "picture/PictureFile.h"

#include <algorithm>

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

bool CheckAnnounced(const catalogue::TableDigest& digest, const uint8_t* bytes, size_t size,
                    const std::string& name)
{
    if (catalogue::MatchesDigest(digest, bytes, size)) return true;
    const catalogue::TableDigest got = catalogue::DigestOf(bytes, size);
    te::logLine("download: refused %s: %zu bytes, xxh32 %u; the version file announced %llu bytes, xxh32 %u",
                name.c_str(), size, unsigned(got.xxh32), static_cast<unsigned long long>(digest.bytes),
                unsigned(digest.xxh32));
    return false;
}

bool KeepsWorkedTypes(const uint8_t* bytes, size_t size, const catalogue::PicturesById& pictures,
                      const std::vector<int>& worked)
{
    std::vector<ImagesType_s> types;
    if (!catalogue::ReadTypeTable(bytes, size, catalogue::TableCheck::Strict, types)) return false;
    for (int id : worked) {
        auto it = pictures.find(id);
        if (it == pictures.end()) continue;
        const int type = it->second.typeId;
        if (std::none_of(types.begin(), types.end(),
                         [&](const ImagesType_s& t) { return t.typeId == type; })) {
            te::logLine("download: refused type_cnf.csv: it drops type %d, which holds the player's work %d",
                        type, id);
            return false;
        }
    }
    return true;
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
