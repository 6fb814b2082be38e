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

bool FollowsRules(const TableRules& rules, const std::vector<uint8_t>& body, const std::string& tag)
{
    if (!catalogue::MatchesDigest(rules.announced, body.data(), body.size())) {
        const catalogue::TableDigest got = catalogue::DigestOf(body.data(), body.size());
        te::logLine(
            "download: refused %s: %zu bytes, xxh32 %u; the version file announced %llu bytes, xxh32 %u",
            tag.c_str(), body.size(), unsigned(got.xxh32),
            static_cast<unsigned long long>(rules.announced.bytes), unsigned(rules.announced.xxh32));
        return false;
    }
    if (rules.worksTypes.empty()) return true;
    std::vector<ImagesType_s> types;
    if (!catalogue::ReadTypeTable(body.data(), body.size(), catalogue::TableCheck::Strict, types))
        return false;
    for (const WorkType& w : rules.worksTypes) {
        if (std::any_of(types.begin(), types.end(),
                        [&](const ImagesType_s& t) { return t.typeId == w.type; }))
            continue;
        te::logLine("download: refused %s: it drops type %d, which holds the player's work %d", tag.c_str(),
                    w.type, w.work);
        return false;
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
