// Checks of a downloaded body before it may replace a file on the device.
// Each runs the reader that will later open the file, in its strict mode, so
// nothing is stored that the game would refuse or misread. A refused body
// leaves one log line naming what it was and why.
#pragma once

#include "content/CatalogueTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace download {

// Largest sides of a picture preview image.
constexpr int kMaxPreviewSide = 1024;

// Limits while receiving.
constexpr size_t kMaxVersionFileBytes = size_t(64) << 10;
constexpr size_t kMaxTableBytes = catalogue::kMaxTableBytes;
constexpr size_t kMaxPictureFileBytes = size_t(8) << 20;

// A PNG that decodes, 1 to kMaxPreviewSide pixels a side.
bool CheckPreviewImage(const uint8_t* bytes, size_t size);
// A catalogue picture data file the picture reader accepts.
bool CheckPictureData(const uint8_t* bytes, size_t size);
// A type table the strict reader accepts.
bool CheckTypeTable(const uint8_t* bytes, size_t size);
// A picture table the strict reader accepts.
bool CheckPictureTable(const uint8_t* bytes, size_t size);
// A catalogue picture the player has works in, and its type.
struct WorkType
{
    int type = 0;
    int work = 0;
};
// What a downloaded table must be beyond readable.
struct TableRules
{
    catalogue::TableDigest announced; // by the version file; not given: anything
    std::vector<WorkType> worksTypes; // a type table must keep every one of these types
};
// True when the body follows the rules; the log line names the table (tag)
// and what failed. Any thread.
bool FollowsRules(const TableRules& rules, const std::vector<uint8_t>& body, const std::string& tag);
// A JSON object; its 32-bit integer members fill versions, others read 0.
bool ReadServerVersions(const uint8_t* bytes, size_t size, catalogue::TableVersions& versions);

} // namespace download
