// The change hash of a fill grid: XXH32, seed 0. The board rewrites a work's
// files only when this differs from the value at load or at the last save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picfile {

uint32_t ChangeHash(const uint8_t* fills, size_t size);
inline uint32_t ChangeHash(const std::vector<uint8_t>& fills)
{
    return ChangeHash(fills.data(), fills.size());
}

} // namespace picfile
