#include "ByteRange.h"

#include <cctype>
#include <limits>

namespace content_server {
namespace {

std::string Trim(const std::string& s)
{
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    return s.substr(begin, end - begin);
}

// Decimal digits only; a number too large to hold saturates, which clips or
// refuses it exactly as its true value would.
bool ParseNumber(const std::string& s, uint64_t& value)
{
    if (s.empty()) return false;
    value = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        const uint64_t digit = uint64_t(c - '0');
        const uint64_t max = std::numeric_limits<uint64_t>::max();
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return true;
}

} // namespace

RangeChoice ChooseRange(const std::string& rangeHeader, uint64_t fileSize)
{
    RangeChoice whole;
    const std::string header = Trim(rangeHeader);
    const std::string unit = "bytes=";
    if (header.size() <= unit.size()) return whole;
    for (size_t i = 0; i < unit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != unit[i]) return whole;
    const std::string spec = Trim(header.substr(unit.size()));
    if (spec.find(',') != std::string::npos) return whole;
    const size_t dash = spec.find('-');
    if (dash == std::string::npos) return whole;
    const std::string first = Trim(spec.substr(0, dash)), last = Trim(spec.substr(dash + 1));

    RangeChoice part;
    part.kind = RangeChoice::Part;
    uint64_t a = 0, b = 0;
    if (first.empty()) {
        // "-N": the last N bytes.
        if (!ParseNumber(last, b)) return whole;
        if (b == 0 || fileSize == 0) return {RangeChoice::Unsatisfiable, 0, 0};
        part.length = b < fileSize ? b : fileSize;
        part.offset = fileSize - part.length;
        return part;
    }
    if (!ParseNumber(first, a)) return whole;
    if (last.empty()) {
        b = std::numeric_limits<uint64_t>::max();
    } else if (!ParseNumber(last, b) || b < a) {
        return whole;
    }
    if (a >= fileSize) return {RangeChoice::Unsatisfiable, 0, 0};
    part.offset = a;
    part.length = (b < fileSize - 1 ? b : fileSize - 1) - a + 1;
    return part;
}

std::string ContentRangeOf(const RangeChoice& part, uint64_t fileSize)
{
    return "bytes " + std::to_string(part.offset) + "-" + std::to_string(part.offset + part.length - 1) +
           "/" + std::to_string(fileSize);
}

} // namespace content_server
