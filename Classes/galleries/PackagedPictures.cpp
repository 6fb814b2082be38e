#include "galleries/PackagedPictures.h"

#include "content/CatalogueTables.h"
#include "engine/platform/FileUtils.h"

bool IsPackagedPicture(int imageId)
{
    static const catalogue::PicturesById kPacked = [] {
        catalogue::PicturesByType byType;
        catalogue::PicturesById byId;
        const std::vector<uint8_t> bytes = te::FileUtils::instance().getDataFromFile("res/images_1_cnf.csv");
        // The showcase only regroups packaged pictures; whether it applies does not matter here.
        if (!bytes.empty()) catalogue::ReadPictureTable(bytes.data(), bytes.size(), false, byType, byId);
        return byId;
    }();
    return kPacked.count(imageId) != 0;
}
