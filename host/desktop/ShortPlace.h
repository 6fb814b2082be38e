// A folder as a player would name it in a sentence: never a whole path.
#pragma once

#include <string>

// The folder's last two parts (below the home folder, when it is under it),
// joined by " › ": "/home/ann/Pictures/Tintabel" → "Pictures › Tintabel",
// "/home/ann/Documents" → "Documents", "/srv/shared/art/Tintabel" → "art › Tintabel".
std::string ShortPlace(const std::string& folder, const std::string& home);
