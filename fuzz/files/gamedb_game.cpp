// The player database's "game.dat" reader: it must stay inside the buffer, and what
// it keeps must write and read back to the same bytes.
#include "content/GameDB.h"
#include "engine/platform/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::setLogSink([](const std::string&) {});
    // A directory that does not exist: nothing is read from or written to disk.
    GameDB db("/nonexistent-tintabel-fuzz/");
    db.ReadGameData(std::vector<uint8_t>(data, data + size));
    const std::vector<uint8_t> first = db.EncodeGameData();
    GameDB again("/nonexistent-tintabel-fuzz/");
    again.ReadGameData(first);
    if (again.EncodeGameData() != first) std::abort();
    return 0;
}
