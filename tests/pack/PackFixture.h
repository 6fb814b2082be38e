// Hand-made pack files, written here from the layout rather than by the pack
// builder, so the reader is checked against a second writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace packtest {

inline void PutLE(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw)
{
    uLongf bound = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(bound);
    compress(out.data(), &bound, raw.data(), uLong(raw.size()));
    out.resize(bound);
    return out;
}

inline uint32_t Crc(const std::string& s)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
}

struct RawEntry
{
    uint32_t key;
    int32_t offset;
    int32_t size;
};

// Inflated pack bytes: word L, the entries, then data appended at the end.
inline std::vector<uint8_t> Inflated(int32_t L, const std::vector<RawEntry>& entries,
                                     const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    PutLE(out, uint32_t(L));
    for (const RawEntry& e : entries) {
        PutLE(out, e.key);
        PutLE(out, uint32_t(e.offset));
        PutLE(out, uint32_t(e.size));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The file form: four free bytes, U, the zlib stream.
inline std::vector<uint8_t> FileOf(const std::vector<uint8_t>& inflated, uint32_t freeWord = 0xDEADBEEF)
{
    std::vector<uint8_t> out;
    PutLE(out, freeWord);
    PutLE(out, uint32_t(inflated.size()));
    std::vector<uint8_t> z = Deflate(inflated);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

} // namespace packtest
