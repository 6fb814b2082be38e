// CSV and list splitting, the safe writer, formatting, clocks and float checks.
#include "content/zbUtil.h"

#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/time.h>

namespace zbUtil {

void ParseCsv(std::vector<std::vector<std::string>>& table, const unsigned char* bytes, int length,
              char separator)
{
    std::string cell;
    std::vector<std::string> row;
    for (int i = 0; i < length; ++i) {
        const char c = char(bytes[i]);
        // A line feed is tested first, so it ends the row even when it is also the separator.
        if (c == '\n') {
            row.push_back(std::move(cell));
            table.push_back(std::move(row));
            row.clear();
            cell.clear();
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\r') {
            continue;
        } else if (c == '#') {
            cell.push_back('\n');
        } else {
            cell.push_back(c);
        }
    }
    if (!cell.empty()) {
        row.push_back(std::move(cell));
        table.push_back(std::move(row));
    }
}

void SplitString(const std::string& text, char separator, std::vector<int>& numbers)
{
    numbers.clear();
    std::string piece;
    for (char c : text) {
        if (c == '\n' || c == '\r') continue;
        if (c == separator) {
            numbers.push_back(std::atoi(piece.c_str()));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) numbers.push_back(std::atoi(piece.c_str()));
}

bool WriteFile(const char* path, const unsigned char* data, int length)
{
    if (!path || !*path || length < 0 || (length > 0 && !data)) return false;
    return te::writeFileAtomically(path, data, size_t(length));
}

std::string i2str(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string FillIn(std::string text, const std::string& key, const std::string& value)
{
    const std::string placeholder = "{" + key + "}";
    // Past each value put in, so a value holding the placeholder is not filled again.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

int GetTimeSec()
{
    return int(std::time(nullptr));
}

int GetTimeHour()
{
    return GetTimeSec() / 3600;
}

namespace {
std::tm LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
} // namespace

int GetMonthDay()
{
    return LocalNow().tm_mday;
}

int GetYearMonthDay()
{
    const std::tm local = LocalNow();
    return local.tm_year * 1000 + local.tm_yday;
}

namespace {
// Compared in double: the decimal threshold lies a hair above 2^-23, so two
// floats one step apart near 1.0 still count as equal.
constexpr double kEpsilon = 1.1920929e-7;
} // namespace

bool IsEqualZero(float x)
{
    return std::fabs(double(x)) < kEpsilon;
}

bool FloatIsEqual(float a, float b)
{
    return std::fabs(double(a) - double(b)) < kEpsilon;
}

} // namespace zbUtil
