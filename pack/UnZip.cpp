#include "pack/UnZip.h"

#include <new>
#include <zlib.h>

namespace {
// Deflate cannot expand a byte of input into more than 1032 bytes of output, so a
// declared length beyond that bound can never be filled; refusing it up front keeps
// a hostile length word from reserving gigabytes.
constexpr int64_t kMaxInflateRatio = 1032;
constexpr int64_t kStreamOverhead = 64;
} // namespace

std::unique_ptr<uint8_t[]> UnZip(const uint8_t* source, int sourceLength, int length)
{
    if (source == nullptr || sourceLength <= 0 || length < 0) return nullptr;
    if (static_cast<int64_t>(length) >
        static_cast<int64_t>(sourceLength) * kMaxInflateRatio + kStreamOverhead)
        return nullptr;
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[size_t(length)]);
    if (!out) return nullptr;
    uLongf written = static_cast<uLongf>(length);
    const int rc = uncompress(out.get(), &written, source, static_cast<uLong>(sourceLength));
    if (rc != Z_OK || written != static_cast<uLongf>(length)) return nullptr;
    return out;
}
