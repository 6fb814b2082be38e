// The picture name tables: what each catalogue picture shows, in one of the
// ten languages of the text table, one file per language. The catalogue
// builder writes them into the pack ("res/picture_names_<lang>.csv") and the
// content-server tree ("picture_names_<lang>.csv"); search reads them.
//
// A table is UTF-8 text, one picture a line: "id|name". Ids are positive; a
// name is at most kMaxNameBytes of valid UTF-8 with no '|' and no line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace catalogue {

constexpr int kNameLanguages = 10;
constexpr size_t kMaxNameBytes = 200;

using PictureNames = std::unordered_map<int, std::string>;

// The language code of a text-table column (1 … 10: "zh_Hans", "zh_Hant",
// "en", "fr", "de", "es", "pt", "ru", "ja", "ko"); English for any other.
const char* NameTableLanguage(int column);
// "picture_names_<lang>.csv" for a text-table column.
std::string NameTableFile(int column);

// The first row of an id wins; a row without a positive id, with an empty,
// overlong or invalid UTF-8 name, or with extra cells is skipped and counted
// in one log line.
void ReadNameTable(const uint8_t* bytes, size_t size, PictureNames& names);
// The rows in the order given; a '|', tab or line break in a name becomes a
// space and a name is cut to kMaxNameBytes at a character boundary, so the
// reader takes back every row with a positive id and a name.
std::string EncodeNameTable(const std::vector<std::pair<int, std::string>>& rows);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsValidUtf8(const std::string& text);

} // namespace catalogue
