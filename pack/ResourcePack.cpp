#include "pack/ResourcePack.h"

#include "engine/core/Check.h"
#include "engine/platform/Log.h"
#include "pack/Crc32.h"
#include "pack/UnZip.h"

#include <cstring>
#include <limits>

const uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

namespace {
constexpr size_t kHeaderSize = 8;
constexpr size_t kEntrySize = 12;

uint32_t ReadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

bool HasPngSuffix(const std::string& name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

void ResourcePack::clear()
{
    directory_.clear();
    entries_.clear();
    bytes_.reset();
    size_ = 0;
}

bool ResourcePack::loadFile(const uint8_t* data, size_t length)
{
    clear();
    if (data == nullptr || length <= kHeaderSize) {
        te::logLine("resource pack: not loaded (file of %zu bytes is too short)", length);
        return false;
    }
    const uint32_t inflated = ReadWord(data + 4);
    const size_t streamLength = length - kHeaderSize;
    if (inflated > uint32_t(std::numeric_limits<int>::max()) ||
        streamLength > size_t(std::numeric_limits<int>::max())) {
        te::logLine("resource pack: not loaded (declared length %u is too large)", inflated);
        return false;
    }
    bytes_ = UnZip(data + kHeaderSize, int(streamLength), int(inflated));
    if (!bytes_) {
        te::logLine("resource pack: not loaded (stream does not inflate to %u bytes)", inflated);
        return false;
    }
    size_ = inflated;
    return index();
}

bool ResourcePack::loadInflated(const uint8_t* data, size_t size)
{
    clear();
    if (data == nullptr) size = 0;
    bytes_.reset(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) std::memcpy(bytes_.get(), data, size);
    size_ = size;
    return index();
}

bool ResourcePack::index()
{
    if (size_ < 4) {
        te::logLine("resource pack: not loaded (no directory)");
        clear();
        return false;
    }
    const int64_t total = int64_t(size_);
    const int64_t last = int64_t(int32_t(ReadWord(bytes_.get()))) + 4;
    if (last <= 3) {
        te::logLine("resource pack: not loaded (directory length %lld)", static_cast<long long>(last - 4));
        clear();
        return false;
    }
    size_t dropped = 0;
    // Entries start at 4, 16, 28, ... for as long as the start is at most L + 4;
    // an entry that runs past the end of the pack ends the directory.
    for (int64_t at = 4; at <= last && at + int64_t(kEntrySize) <= total; at += kEntrySize) {
        const uint8_t* p = bytes_.get() + at;
        Entry e;
        e.key = ReadWord(p);
        e.info.offset = int32_t(ReadWord(p + 4));
        e.info.size = int32_t(ReadWord(p + 8));
        if (e.info.offset < 0 || e.info.size < 0 || int64_t(e.info.offset) + e.info.size > total) {
            ++dropped;
            continue;
        }
        if (directory_.emplace(e.key, e.info).second) entries_.push_back(e);
    }
    if (dropped != 0) te::logLine("resource pack: dropped %zu entries that point outside the pack", dropped);
    if (directory_.empty()) {
        te::logLine("resource pack: not loaded (no usable directory entry)");
        clear();
        return false;
    }
    return true;
}

const zbFileInfo* ResourcePack::find(const std::string& name) const
{
    if (directory_.empty()) return nullptr;
    auto it = directory_.find(crc32_calc_buffer(name));
    return it == directory_.end() ? nullptr : &it->second;
}

bool ResourcePack::contains(const std::string& name) const
{
    return find(name) != nullptr;
}

std::vector<uint8_t> ResourcePack::read(const std::string& name) const
{
    const zbFileInfo* info = find(name);
    if (info == nullptr) return {};
    // index() kept only entries inside the pack.
    TE_CHECK(info->offset >= 0 && info->size >= 0 && uint64_t(info->offset) + uint64_t(info->size) <= size_);
    const uint8_t* stored = bytes_.get() + info->offset;
    std::vector<uint8_t> out;
    if (HasPngSuffix(name)) {
        out.reserve(sizeof kPngSignature + size_t(info->size));
        out.assign(kPngSignature, kPngSignature + sizeof kPngSignature);
    }
    out.insert(out.end(), stored, stored + info->size);
    return out;
}
