// The CRC-32 of IEEE 802.3 and zlib: the key function of the resource pack.
#pragma once

#include <cstdint>
#include <string_view>

// Reflected, initial value and final XOR all ones; 0 for an empty buffer.
uint32_t crc32_calc_buffer(const void* bytes, unsigned int length);

inline uint32_t crc32_calc_buffer(std::string_view text)
{
    return crc32_calc_buffer(text.data(), static_cast<unsigned int>(text.size()));
}
