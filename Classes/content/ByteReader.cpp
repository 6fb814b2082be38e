// Every read is measured against what is left before a byte is touched.
#include "content/ByteReader.h"

#include "content/zbUtil.h"

#include <algorithm>
#include <cstring>

namespace zbUtil {

int32_t ByteReader::word()
{
    if (!has(4)) {
        at_ = size_;
        return 0;
    }
    int offset = 0;
    const int32_t value = Read<int32_t>(data_ + at_, offset);
    at_ += 4;
    return value;
}

const uint8_t* ByteReader::take(size_t n)
{
    if (!has(n)) {
        at_ = size_;
        return nullptr;
    }
    const uint8_t* p = data_ + at_;
    at_ += n;
    return p;
}

void ByteReader::copy(uint8_t* dst, size_t capacity, size_t n)
{
    n = std::min(n, left());
    const size_t count = std::min(n, capacity);
    if (count > 0) std::memcpy(dst, data_ + at_, count);
    at_ += n;
}

} // namespace zbUtil
