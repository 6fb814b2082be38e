#include "download/ArrivalStore.h"

#include "download/BodyChecks.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace download {

namespace {

bool Check(Body kind, const uint8_t* bytes, size_t size)
{
    switch (kind) {
    case Body::Preview:
        return CheckPreviewImage(bytes, size);
    case Body::PictureData:
        return CheckPictureData(bytes, size);
    case Body::TypeTable:
        return CheckTypeTable(bytes, size);
    case Body::PictureTable:
        return CheckPictureTable(bytes, size);
    }
    return false;
}

} // namespace

bool CheckAndStore(Body kind, const std::vector<uint8_t>& body, const std::string& path)
{
    if (body.empty() || !Check(kind, body.data(), body.size())) return false;
    const bool table = kind == Body::TypeTable || kind == Body::PictureTable;
    if (!te::writeFileAtomically(path, body, table ? te::Durability::Durable : te::Durability::Cache)) {
        te::logLine("download: could not store %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace download
