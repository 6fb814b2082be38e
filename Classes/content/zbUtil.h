// Small shared helpers: CSV and integer-list splitting, trimming, the safe file writer,
// integer formatting, clock readings, float comparison and little-endian
// integer access for the database files. No function keeps state.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace zbUtil {

// Reads sizeof(T) bytes at offset as a little-endian integer (any alignment)
// and advances offset past them. The caller guarantees the bytes exist.
template <typename T> T Read(const unsigned char* buffer, int& offset)
{
    static_assert(std::is_integral_v<T>, "Read takes integer types");
    using U = std::make_unsigned_t<T>;
    U value = 0;
    for (int i = 0; i < int(sizeof(T)); ++i) value |= U(U(buffer[offset + i]) << (8 * i));
    offset += int(sizeof(T));
    return T(value);
}

// Stores value as sizeof(T) little-endian bytes at offset, advances offset and
// returns the new offset.
template <typename T> int Write(unsigned char* buffer, int& offset, const T& value)
{
    static_assert(std::is_integral_v<T>, "Write takes integer types");
    using U = std::make_unsigned_t<T>;
    U bits = U(value);
    for (int i = 0; i < int(sizeof(T)); ++i) buffer[offset + i] = (unsigned char)(bits >> (8 * i));
    offset += int(sizeof(T));
    return offset;
}

// Splits length bytes into rows (line feed) and cells (separator), appending
// the rows to table. Carriage returns are dropped, "#" becomes a line feed
// inside a cell, nothing is quoted. A last line without a line feed is kept
// only when its last cell is not empty.
void ParseCsv(std::vector<std::vector<std::string>>& table, const unsigned char* bytes, int length,
              char separator);

// Clears numbers, then appends the decimal value of every separator-delimited
// piece of text (line feeds and carriage returns are skipped; an empty or
// non-numeric piece is 0; a trailing separator adds nothing).
void SplitString(const std::string& text, char separator, std::vector<int>& numbers);

// Text without the spaces, tabs and carriage returns at either end.
std::string Trim(const std::string& text);

// Writes length bytes to path + ".temp", flushes them to disk and renames the
// temporary over path. False, with path untouched and no temporary left
// behind, when any step fails (including a write that makes no progress).
bool WriteFile(const char* path, const unsigned char* data, int length);

// The "%d" form of n.
std::string i2str(int n);
// Every "{key}" of text replaced by value: a text of the table names its
// parts by placeholder, so each language orders them freely.
std::string FillIn(std::string text, const std::string& key, const std::string& value);

// Seconds since 1970-01-01 00:00 UTC.
int GetTimeSec();
// Whole hours since 1970-01-01 00:00 UTC.
int GetTimeHour();
// Day of the month in local time, 1..31.
int GetMonthDay();
// (years since 1900) * 1000 + day of the year (0..365), local time: tells days apart.
int GetYearMonthDay();

// |x| < 2^-23.
bool IsEqualZero(float x);
// |a - b| < 2^-23.
bool FloatIsEqual(float a, float b);

// The platform's message box, titled with the application title of the catalogue.
void MessageBox(const std::string& text);

} // namespace zbUtil
