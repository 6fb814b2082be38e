// The RGB PNG writer of the game's images (works images, previews, editor pictures).
#pragma once

#include <string>

// Writes width x height packed 8-bit RGB pixels (3 bytes each, rows from the
// top) as a non-interlaced 8-bit RGB PNG. A relative path is taken inside the
// writable directory. The file is written to a temporary beside it and renamed
// into place, so a failure leaves any earlier file whole. False when the sizes
// are not positive, the data is null, or any step fails.
bool saveDataToPNG(const std::string& path, const unsigned char* rgb, int width, int height);
