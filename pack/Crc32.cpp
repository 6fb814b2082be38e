#include "pack/Crc32.h"

#include <zlib.h>

uint32_t crc32_calc_buffer(const void* bytes, unsigned int length)
{
    if (bytes == nullptr || length == 0) return 0;
    return static_cast<uint32_t>(crc32(0L, static_cast<const Bytef*>(bytes), length));
}
