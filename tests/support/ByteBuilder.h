// A little-endian byte builder for files made by hand in the layout of another
// writer, so a reader's test does not lean on the writer it checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

struct Bytes
{
    std::vector<uint8_t> data;
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& u8(uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        data.insert(data.end(), n, 0);
        return *this;
    }
};

} // namespace testsupport
