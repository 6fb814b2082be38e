// What every command needs: whole-file reads and safe writes with one-line
// reasons, and JSON output on stdout.
#pragma once

#include <cstdint>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>
#include <vector>

namespace cli {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The largest file a command reads (packs, pictures, tables all stay far below).
constexpr size_t kMaxReadBytes = size_t(64) << 20;

// False with "PATH: reason" in error when the file cannot be read or is
// larger than kMaxReadBytes (checked before reading).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Writes through a temporary file and a rename; false with a reason.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Writes text as a JSON string, with any byte sequence that is not UTF-8
// replaced by U+FFFD, so the output always parses.
void WriteString(JsonWriter& json, const std::string& text);

// A palette word's colour as the output shows it: "#rrggbb".
std::string HexColour(uint32_t word);

// Prints the finished document and a line feed on stdout; answers kOk.
int PrintJson(const rapidjson::StringBuffer& buffer);

} // namespace cli
