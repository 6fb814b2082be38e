#include "pack/PackFiles.h"

#include "engine/platform/FileUtils.h"

namespace {
// Filled once before any other thread reads assets, then only read; no lock needed.
ResourcePack& Pack()
{
    static ResourcePack pack;
    return pack;
}
bool loaded = false;
} // namespace

PackState zbReadData()
{
    static PackState state = PackState::Missing;
    if (loaded) return state;
    loaded = true;
    te::FileUtils& files = te::FileUtils::instance();
    if (!files.isFileExist("res/game.data")) return state = PackState::Missing;
    const std::vector<uint8_t> data = files.getDataFromFile("res/game.data");
    if (!Pack().loadFile(data.data(), data.size())) return state = PackState::Damaged;
    files.setFileSource(&Pack());
    return state = PackState::Loaded;
}

std::vector<uint8_t> zbGetFileData(const std::string& name)
{
    return Pack().read(name);
}

void RemoveCachePath(const std::string& name)
{
    te::FileUtils::instance().removeCachedPath(name);
}

const ResourcePack& GamePack()
{
    return Pack();
}
