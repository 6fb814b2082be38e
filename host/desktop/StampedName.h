// Gives a finished temporary file its lasting name in a folder, stamped with
// the local time, never over a file already there.
#pragma once

#include "ShareCopy.h"

#include <ctime>
#include <string>

// Renames TMP (in DIR) to DIR/PREFIX-YYYYMMDD-HHMMSS EXT, adding "-2", "-3", …
// before EXT when the name is taken. On failure TMP is removed.
ShareResult PlaceUnderStampedName(const std::string& tmp, const std::string& dir, const std::string& prefix,
                                  const std::string& extension, std::time_t when);
