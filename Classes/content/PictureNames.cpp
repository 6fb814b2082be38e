#include "content/PictureNames.h"

#include "content/CatalogueTables.h"
#include "content/SearchText.h"
#include "engine/platform/Log.h"

namespace catalogue {
namespace {

constexpr const char* kLanguages[kNameLanguages] = {"zh_Hans", "zh_Hant", "en", "fr", "de",
                                                    "es",      "pt",      "ru", "ja", "ko"};
constexpr int kEnglishColumn = 3;

// Length of the UTF-8 sequence that starts at s[i], 0 when it is not a whole,
// well-formed one.
size_t SequenceAt(const std::string& s, size_t i)
{
    size_t next = i;
    const uint32_t cp = searchtext::NextCodePoint(s, next);
    // A stray byte answers U+FFFD one byte on; the character U+FFFD itself takes three.
    return cp == 0xFFFD && next == i + 1 ? 0 : next - i;
}

} // namespace

const char* NameTableLanguage(int column)
{
    if (column < 1 || column > kNameLanguages) column = kEnglishColumn;
    return kLanguages[column - 1];
}

std::string NameTableFile(int column)
{
    return std::string("picture_names_") + NameTableLanguage(column) + ".csv";
}

bool IsValidUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void ReadNameTable(const uint8_t* bytes, size_t size, PictureNames& names)
{
    if (bytes == nullptr) return;
    size_t skipped = 0;
    const char* p = reinterpret_cast<const char*>(bytes);
    const char* end = p + size;
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\n') ++eol;
        std::string line(p, eol);
        p = eol < end ? eol + 1 : end;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t bar = line.find('|');
        int id = 0;
        std::string name = bar == std::string::npos ? std::string() : line.substr(bar + 1);
        if (bar == std::string::npos || !ParseDecimal(line.substr(0, bar), id) || id <= 0 || name.empty() ||
            name.size() > kMaxNameBytes || name.find('|') != std::string::npos || !IsValidUtf8(name)) {
            ++skipped;
            continue;
        }
        names.emplace(id, std::move(name));
    }
    if (skipped != 0) te::logLine("picture names: skipped %zu rows that are not \"id|name\"", skipped);
}

std::string EncodeNameTable(const std::vector<std::pair<int, std::string>>& rows)
{
    std::string out;
    for (const auto& [id, raw] : rows) {
        std::string name;
        for (size_t i = 0; i < raw.size();) {
            size_t n = SequenceAt(raw, i);
            if (n == 0) {
                ++i; // a stray byte is dropped: the reader refuses invalid UTF-8
                continue;
            }
            if (name.size() + n > kMaxNameBytes) break;
            const char c = raw[i];
            name += (c == '|' || c == '\n' || c == '\r' || c == '\t') ? std::string(" ") : raw.substr(i, n);
            i += n;
        }
        out += std::to_string(id);
        out += '|';
        out += name;
        out += '\n';
    }
    return out;
}

} // namespace catalogue
