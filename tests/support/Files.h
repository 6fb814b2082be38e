// Whole-file reads and writes for tests: what a test writes as a fixture and
// reads back to check, without the game's own readers and writers in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The whole file; empty when it is missing or cannot be read.
std::string ReadFile(const std::filesystem::path& path);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Replaces the whole file, making its folder first; false when it cannot.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes);
bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

bool IsFile(const std::filesystem::path& path);

// Regular files at any depth below DIR whose names end in SUFFIX (every file
// when it is empty), in sorted order; none when DIR is missing.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir, std::string_view suffix = {});

} // namespace testsupport
