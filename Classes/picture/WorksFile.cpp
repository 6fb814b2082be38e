// The works data file: read forgivingly, since a damaged file only costs the
// player the fills it cannot vouch for; written whole.
#include "picture/WorksFile.h"

#include "content/zbUtil.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace picfile {

std::vector<uint8_t> ReadWorks(const uint8_t* data, size_t size, const PictureData& picture)
{
    std::vector<uint8_t> fills(picture.cells.size(), 0);
    if (!data) return fills;
    const size_t n = std::min(size, fills.size());
    const int colors = picture.colorCount();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t fill = data[i];
        // Background cells are never filled, and the board indexes its counts
        // by colour number, so such bytes read as unfilled.
        if (picture.cells[i] != 0 && fill <= colors) fills[i] = fill;
    }
    return fills;
}

std::vector<uint8_t> LoadWorksFile(const std::string& path, const PictureData& picture)
{
    const std::vector<uint8_t> bytes = te::FileUtils::instance().getDataFromFile(path);
    return ReadWorks(bytes.data(), bytes.size(), picture);
}

bool SaveWorksFile(const std::string& path, const std::vector<uint8_t>& fills)
{
    return zbUtil::WriteFile(path.c_str(), fills.data(), int(fills.size()));
}

} // namespace picfile
