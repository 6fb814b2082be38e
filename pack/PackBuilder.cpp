#include "pack/PackBuilder.h"

#include "pack/Crc32.h"
#include "pack/ResourcePack.h"

#include <cstring>
#include <limits>
#include <unordered_map>
#include <zlib.h>

namespace {
// The free first word of the file: lets a person recognise a Tintabel pack.
constexpr uint8_t kMagic[4] = {'T', 'P', 'K', '1'};

void PutWord(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}
} // namespace

bool BuildPack(const std::vector<PackFile>& files, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    if (files.empty()) {
        error = "a pack needs at least one file";
        return false;
    }
    std::unordered_map<uint32_t, const std::string*> names;
    size_t dataSize = 0;
    for (const PackFile& f : files) {
        auto [it, fresh] = names.emplace(crc32_calc_buffer(f.name), &f.name);
        if (!fresh) {
            error = "\"" + *it->second + "\" and \"" + f.name + "\" share the CRC-32 key";
            return false;
        }
        const bool png = HasPngSuffix(f.name);
        if (png && (f.bytes.size() < sizeof kPngSignature ||
                    std::memcmp(f.bytes.data(), kPngSignature, sizeof kPngSignature) != 0)) {
            error = "\"" + f.name + "\" ends in .png but does not start with the PNG signature";
            return false;
        }
        dataSize += f.bytes.size() - (png ? sizeof kPngSignature : 0);
    }
    const size_t directorySize = 4 + 12 * files.size();
    const size_t total = directorySize + dataSize;
    if (total > size_t(std::numeric_limits<int32_t>::max())) {
        error = "the pack would exceed 2 GiB";
        return false;
    }

    std::vector<uint8_t> pack(total);
    PutWord(pack, 0, uint32_t(12 * (files.size() - 1)));
    size_t at = directorySize;
    for (size_t i = 0; i < files.size(); ++i) {
        const PackFile& f = files[i];
        const size_t skip = HasPngSuffix(f.name) ? sizeof kPngSignature : 0;
        const size_t size = f.bytes.size() - skip;
        PutWord(pack, 4 + 12 * i, crc32_calc_buffer(f.name));
        PutWord(pack, 8 + 12 * i, uint32_t(at));
        PutWord(pack, 12 + 12 * i, uint32_t(size));
        if (size != 0) std::memcpy(pack.data() + at, f.bytes.data() + skip, size);
        at += size;
    }

    uLongf bound = compressBound(uLong(total));
    out.resize(8 + bound);
    std::memcpy(out.data(), kMagic, 4);
    PutWord(out, 4, uint32_t(total));
    if (compress2(out.data() + 8, &bound, pack.data(), uLong(total), Z_BEST_COMPRESSION) != Z_OK) {
        out.clear();
        error = "compressing the pack failed";
        return false;
    }
    out.resize(8 + bound);
    return true;
}
