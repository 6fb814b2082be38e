// File-level guards for the player's files: reads bounded by a size checked
// before any byte is read, damaged files set aside under numbered names that
// never overwrite one another, and the previous copy kept before a replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zbFiles {

enum class ReadResult {
    Missing,  // nothing at the path
    Read,     // the whole file is in bytes
    TooLarge, // larger than the limit; bytes holds its first limit bytes
    NotAFile, // a directory or another non-regular file
    Failed,   // it exists but could not be read
};

// Reads path whole when it holds at most limit bytes. The size is checked
// first, so an oversized file costs at most limit bytes of memory.
ReadResult ReadBounded(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);

// Moves whatever is at path (a file or a directory) to "path.N.damaged", N
// one above the highest number present, then removes the lowest-numbered
// copies beyond kMaxDamagedCopies. Answers the new name, or "" when nothing
// could be moved.
constexpr int kMaxDamagedCopies = 5;
std::string SetAside(const std::string& path);

// The numbered damaged copies of path that exist, lowest number first.
std::vector<std::string> DamagedCopies(const std::string& path);

// Keeps the file at path as "path.prev" (a hard link, or a rename where links
// are not possible) before the caller replaces path; the old ".prev" goes.
// Nothing happens when path is not a regular file.
void KeepPrevious(const std::string& path);
std::string PreviousOf(const std::string& path); // path + ".prev"

} // namespace zbFiles
