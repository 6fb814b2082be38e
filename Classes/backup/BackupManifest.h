// "manifest.json", the first entry of a backup: what the archive holds.
//   {"format": "tintabel-backup", "version": 1, "created": "2024-06-11T09:30:00Z",
//    "files": [{"path": "game.dat", "size": 212, "xxh64": "0123456789abcdef"}, ...]}
// Paths are relative to the writable folder, with '/' between names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backup {

constexpr const char* kManifestName = "manifest.json";
constexpr const char* kFormat = "tintabel-backup";
constexpr int kVersion = 1;
// What a restore takes at most.
constexpr size_t kMaxEntries = 100000;
constexpr uint64_t kMaxTotalBytes = uint64_t(1) << 30;
constexpr size_t kMaxManifestBytes = size_t(32) << 20;

struct ManifestFile
{
    std::string path;
    uint64_t size = 0;
    uint64_t xxh64 = 0;
};

struct Manifest
{
    std::string created; // UTC, ISO 8601
    std::vector<ManifestFile> files;
};

std::string EncodeManifest(const Manifest& manifest);
// False with the reason: not JSON, another format or version, a file without
// its three members, more than kMaxEntries files, more than kMaxTotalBytes in
// all, a path twice or a path BackupPathAllowed refuses.
bool ParseManifest(const std::string& text, Manifest& out, std::string& why);

// The names a backup may hold: the three database files and
// "preferences.json" at the top, and files under "myworks/" and "photo/".
// Never absolute, never "." or "..", never a backslash or an empty name.
bool BackupPathAllowed(const std::string& path, std::string* why = nullptr);

std::string HexOf(uint64_t v);
std::string UtcNow();

} // namespace backup
