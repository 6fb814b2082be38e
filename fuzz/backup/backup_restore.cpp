// The restore's reader over any bytes taken as a backup file: it answers
// restored or refused, never writes outside its folder, and a refusal leaves
// the folder exactly as it was.
#include "backup/BackupRestore.h"
#include "content/WritableLock.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path Root()
{
    static const testsupport::TempDir root("fuzz-restore");
    if (root.path().empty()) std::abort();
    return root.dir();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path work = Root() / "run";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "player", ec);
    const fs::path zip = work / "backup.zip";
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::ofstream(work / "player" / "marker") << "before";

    WritableLock lock;
    backup::RestoreResult result;
    backup::Refusal refusal;
    const bool restored =
        backup::RestoreBackup(zip.string(), (work / "player").string(), lock, result, refusal);
    lock.release();
    // Nothing but the folder, the file, and (after a restore) the kept folder beside it.
    size_t beside = 0;
    for (const auto& e : fs::directory_iterator(work)) {
        (void)e;
        ++beside;
    }
    if (beside != (restored ? 3u : 2u)) std::abort();
    if (!restored) {
        if (refusal.reason.empty()) std::abort();
        std::ifstream marker(work / "player" / "marker");
        std::string text;
        marker >> text;
        if (text != "before") std::abort();
    }
    fs::remove_all(work, ec);
    return 0;
}
