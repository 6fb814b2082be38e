// GameConfig: picture names and the search over them.
#include "content/GameConfig.h"

#include "engine/platform/FileUtils.h"

#include <unordered_set>

const std::string& GameConfig::GetImageName(int imageId) const
{
    static const std::string kNone;
    if (!namesRead_) {
        namesRead_ = true;
        const std::vector<uint8_t> bytes =
            te::FileUtils::instance().getDataFromFile("res/" + catalogue::NameTableFile(column_));
        catalogue::ReadNameTable(bytes.data(), bytes.size(), names_);
    }
    auto it = names_.find(imageId);
    return it == names_.end() ? kNone : it->second;
}

PictureSearch GameConfig::MakePictureSearch() const
{
    std::vector<PictureSearch::Picture> pictures;
    std::unordered_map<int, std::string> titles;
    std::unordered_set<int> seen;
    for (const ImagesType_s& type : types_) {
        if (type.typeId == NEW_PLAYER_TYPE) continue;
        const std::string& title = GetText(type.titleTextId);
        titles[type.typeId] = title == "null" ? type.name : title;
        for (const Image_s& image : GetImagesOfType(type.typeId)) {
            // A copy: the record is packed, and a reference to its field
            // would be misaligned.
            const int id = image.imageId;
            if (seen.insert(id).second) pictures.push_back({id, type.typeId, GetImageName(id)});
        }
    }
    return PictureSearch(std::move(pictures), titles, catalogue::NameTableLanguage(column_));
}
