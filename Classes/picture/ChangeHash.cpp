/*
 * Hashes the whole grid in one pass, so equal grids hash equally.
 */
#include "picture/ChangeHash.h"

#include <xxhash.h>

namespace picfile {

uint32_t ChangeHash(const uint8_t* fills, size_t size)
{
    return XXH32(fills, size, 0);
}

} // namespace picfile
