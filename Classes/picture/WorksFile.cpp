// The works data file: read forgivingly, since a damaged file only costs the
// player the fills it cannot vouch for; written whole.
#include "picture/WorksFile.h"

#include "content/PlayerFiles.h"
#include "content/zbUtil.h"
#include "engine/platform/Log.h"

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
    // At most one byte per cell is read, whatever the file's size.
    std::vector<uint8_t> bytes;
    const zbFiles::ReadResult r = zbFiles::ReadBounded(path, picture.cells.size(), bytes);
    if (r == zbFiles::ReadResult::Missing ||
        (r == zbFiles::ReadResult::Read && bytes.size() == picture.cells.size()))
        return ReadWorks(bytes.data(), bytes.size(), picture);
    if (r == zbFiles::ReadResult::Failed) {
        te::logLine("works file %s cannot be read; opened unfilled", path.c_str());
        return ReadWorks(nullptr, 0, picture);
    }
    // Another length (or a directory in its place): the file goes aside
    // whole, and what fits of it becomes the works file at once, so the
    // fills shown are the fills kept.
    std::vector<uint8_t> fills = ReadWorks(bytes.data(), bytes.size(), picture);
    const std::string copy = zbFiles::SetAside(path);
    te::logLine("works file %s is not %zu bytes long; kept as %s, opened with what fits", path.c_str(),
                picture.cells.size(), copy.empty() ? "it is" : copy.c_str());
    if (!copy.empty() && r != zbFiles::ReadResult::NotAFile) SaveWorksFile(path, fills);
    return fills;
}

bool SaveWorksFile(const std::string& path, const std::vector<uint8_t>& fills)
{
    return zbUtil::WriteFile(path.c_str(), fills.data(), int(fills.size()));
}

} // namespace picfile
