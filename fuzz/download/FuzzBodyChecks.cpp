// Every body check of the downloader on the same hostile bytes: none may
// crash, and a body a strict check accepts reads back as the check promised.
#include "content/CatalogueTables.h"
#include "download/BodyChecks.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (te::setLogSink([](const std::string&) {}), true);
    (void)quiet;

    if (download::CheckPreviewImage(data, size)) {
        te::Image image;
        if (!te::decodePng(data, size, image) || image.width > download::kMaxPreviewSide ||
            image.height > download::kMaxPreviewSide)
            __builtin_trap();
    }
    download::CheckPictureData(data, size);
    if (download::CheckTypeTable(data, size)) {
        const std::vector<ImagesType_s> types = catalogue::ReadTypeTable(data, size);
        if (types.empty()) __builtin_trap();
        for (const ImagesType_s& t : types)
            if (t.typeId < 0 || t.typeId > 255) __builtin_trap();
    }
    if (download::CheckPictureTable(data, size)) {
        catalogue::PicturesByType byType;
        catalogue::PicturesById byId;
        if (!catalogue::ReadPictureTable(data, size, false, byType, byId) || byId.empty()) __builtin_trap();
        for (const auto& entry : byId)
            if (entry.first <= 0) __builtin_trap();
    }
    catalogue::TableVersions versions;
    download::ReadServerVersions(data, size, versions);
    return 0;
}
