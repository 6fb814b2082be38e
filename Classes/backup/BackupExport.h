// Writing a backup of a writable folder: "manifest.json" first, then the
// database files, "preferences.json" and every regular file under "myworks/"
// and "photo/", as one ZIP archive (libarchive, deflate) that any archive
// tool opens. Downloaded content is left out: the server has it.
#pragma once

#include <cstdint>
#include <string>

namespace backup {

struct BackupFigures
{
    int files = 0;      // files in the archive besides the manifest
    uint64_t bytes = 0; // their bytes, uncompressed
};

// Writes OUT through a temporary file beside it and a rename. False, with
// one line in error, when a file cannot be read, a file changes while it is
// written, the folder holds more than a restore takes, or OUT cannot be written.
bool ExportBackup(const std::string& dir, const std::string& out, BackupFigures& figures, std::string& error);

} // namespace backup
