// The player database's "photos.data" reader: it must stay inside the buffer, and what
// it keeps must write and read back to the same bytes.
#include "content/GameDB.h"
#include "engine/platform/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::setLogSink([](const std::string&) {});
    // A directory that does not exist: nothing is read from or written to disk.
    GameDB db("/nonexistent-tintabel-fuzz/");
    db.ReadPhotoData(std::vector<uint8_t>(data, data + size));
    const std::vector<uint8_t> first = db.EncodePhotoData();
    GameDB again("/nonexistent-tintabel-fuzz/");
    again.ReadPhotoData(first);
    if (again.EncodePhotoData() != first) std::abort();
    return 0;
}
