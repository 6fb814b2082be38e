// Archives made by the tests, hostile ones included: any names, types,
// sizes and manifests, written with libarchive as another tool would.
#pragma once

#include "backup/BackupManifest.h"

#include <archive.h>
#include <archive_entry.h>
#include <xxhash.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct ZipEntry
{
    ZipEntry(std::string n, std::string d, unsigned t = AE_IFREG, std::string l = {})
        : name(std::move(n)), data(std::move(d)), type(t), linkTo(std::move(l))
    {
    }
    std::string name;
    std::string data;
    unsigned type = AE_IFREG;
    std::string linkTo; // for AE_IFLNK
};

// The manifest row that matches data: its byte count and its XXH64 with seed 0. A row made from
// other data than the entry carries gives an archive whose manifest disagrees with its contents.
inline backup::ManifestFile Listed(const std::string& name, const std::string& data)
{
    return {name, data.size(), XXH64(data.data(), data.size(), 0)};
}

inline ZipEntry ManifestEntry(const std::vector<backup::ManifestFile>& files)
{
    backup::Manifest m;
    m.created = "2024-06-11T09:30:00Z";
    m.files = files;
    return {backup::kManifestName, backup::EncodeManifest(m)};
}

// Sets the Unix mode of an entry in the central directory, for the entry
// types libarchive will not write (devices).
inline void PatchMode(std::string& zip, const std::string& name, uint32_t mode)
{
    for (size_t at = zip.find("PK\1\2"); at != std::string::npos; at = zip.find("PK\1\2", at + 4)) {
        if (at + 46 > zip.size()) return;
        const size_t nameLength = uint8_t(zip[at + 28]) | uint8_t(zip[at + 29]) << 8;
        // The name follows the 46 fixed bytes of the record. An entry that repeats the name is
        // patched too, since the scan goes on after a match.
        if (zip.compare(at + 46, nameLength, name) != 0) continue;
        zip[at + 5] = 3; // made by Unix
        // The Unix mode is the upper half of the four attribute bytes at offset 38, low byte
        // first: 0020644 is 0x21a4, so 0xa4 goes to 40 and 0x21 to 41.
        zip[at + 40] = char(mode & 0xff);
        zip[at + 41] = char(mode >> 8);
    }
}

inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_zip_set_compression_deflate(a);
    bool ok = archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
    for (const ZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        // Any type but a link goes in as a regular file; a character device gets its real mode
        // from PatchMode once the archive is closed.
        archive_entry_set_filetype(entry, e.type == AE_IFLNK ? AE_IFLNK : AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.linkTo.c_str());
        archive_entry_set_size(entry, e.type == AE_IFLNK ? 0 : la_int64_t(e.data.size()));
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK;
        if (e.type != AE_IFLNK && !e.data.empty())
            ok = ok && archive_write_data(a, e.data.data(), e.data.size()) == la_ssize_t(e.data.size());
        archive_entry_free(entry);
    }
    // The close comes first in the expression so that it runs even after an earlier failure. It
    // also writes the central directory, which PatchMode needs, so the file is read back only
    // after this.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (!ok) return false;
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const ZipEntry& e : entries)
        if (e.type == AE_IFCHR) PatchMode(bytes, e.name, 0020644);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}
