// Palette colours a player could not tell apart become one colour.
#pragma once

#include <cstdint>
#include <vector>

namespace photo {

// indices: one palette index per pixel; palette: RGBA, 4 bytes an entry.
// While two used, opaque entries lie closer than kAlikeDeltaE (CIEDE2000),
// the pixels of the less used one take the more used one (the lower index on a
// tie). The palette itself is left as it is; entries no pixel uses any more
// simply drop out of the numbering. Returns how many colours were merged away.
int MergeAlikeColours(std::vector<uint8_t>& indices, const std::vector<uint8_t>& palette);

} // namespace photo
