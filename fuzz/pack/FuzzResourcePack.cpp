// The resource pack reader on hostile bytes: as a whole "res/game.data" file,
// and as already inflated pack bytes so the directory walk is reached without
// the fuzzer having to produce a valid zlib stream first.
#include "engine/platform/Log.h"
#include "pack/ResourcePack.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kNames[] = {"res/a.png", "b.txt", "thumbnail/7.png", "res/LOGO.PNG", ""};

void Serve(const ResourcePack& pack)
{
    for (const char* name : kNames) {
        const std::vector<uint8_t> bytes = pack.read(name);
        const zbFileInfo* info = pack.find(name);
        // The served size is the stored size, plus the signature for ".png" names.
        if (info && bytes.size() != size_t(info->size) + (HasPngSuffix(name) ? 8 : 0)) __builtin_trap();
        if (!info && !bytes.empty()) __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (te::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    ResourcePack file;
    file.loadFile(data, size);
    Serve(file);
    ResourcePack inflated;
    inflated.loadInflated(data, size);
    Serve(inflated);
    return 0;
}
