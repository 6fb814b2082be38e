#include "CliIO.h"

#include "Command.h"
#include "content/zbUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cli {

std::string HexColour(uint32_t word)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(word & 0xFFFFFFu));
    return text;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such file";
        return false;
    }
    // The size is checked before a byte is read: no file the tool reads is this large.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxReadBytes) {
        error = path + ": larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t chunk[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxReadBytes)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed && bytes.size() > kMaxReadBytes) {
        error = path + ": grew past " + std::to_string(kMaxReadBytes >> 20) + " MiB while read";
        bytes.clear();
        return false;
    }
    if (failed) {
        error = path + ": read error";
        bytes.clear();
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    if (bytes.size() > size_t(INT32_MAX)) {
        error = path + ": too large to write";
        return false;
    }
    static const uint8_t kNothing = 0;
    const uint8_t* data = bytes.empty() ? &kNothing : bytes.data();
    if (!zbUtil::WriteFile(path.c_str(), data, int(bytes.size()))) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0 when there is none.
size_t Utf8Length(const std::string& s, size_t i)
{
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                      // overlong
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0; // surrogate
    if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || c > 0xF4 || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}
} // namespace

void WriteString(JsonWriter& json, const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            clean += "\xEF\xBF\xBD";
            ++i;
        } else {
            clean.append(text, i, n);
            i += n;
        }
    }
    json.String(clean.c_str(), rapidjson::SizeType(clean.size()));
}

int PrintJson(const rapidjson::StringBuffer& buffer)
{
    std::fwrite(buffer.GetString(), 1, buffer.GetSize(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? kOk : Fail("stdout: write failed");
}

} // namespace cli
