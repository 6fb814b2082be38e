// Storing a downloaded body where it arrives, on the HTTP client's thread:
// the check of the reader that will open it, then the file through a
// temporary and a rename. Touches no state of the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace download {

enum class Body { Preview, PictureData, TypeTable, PictureTable };

// Checks the body with its kind's reader and stores it at path; false, with
// one log line and path untouched, when it is refused or cannot be written.
// Pictures are caches the game fetches again when they are missing, so they
// are not synced to disk; a table is, because the version recorded after it
// says it needs no fetching.
bool CheckAndStore(Body kind, const std::vector<uint8_t>& body, const std::string& path);

} // namespace download
