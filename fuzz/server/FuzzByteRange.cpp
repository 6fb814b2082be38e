// Range headers against files of every size: a part always lies inside the
// file and is never empty; a header with several ranges gets the whole file.
#include "ByteRange.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    // The first two bytes choose the size; 0xffff stands for the largest.
    const unsigned pick = unsigned(data[0]) << 8 | data[1];
    const uint64_t fileSize = pick == 0xffff ? UINT64_MAX : pick;
    const std::string header(reinterpret_cast<const char*>(data) + 2, size - 2);
    const content_server::RangeChoice c = content_server::ChooseRange(header, fileSize);
    if (c.kind == content_server::RangeChoice::Part) {
        if (c.length == 0 || c.offset >= fileSize || c.length > fileSize - c.offset) std::abort();
        content_server::ContentRangeOf(c, fileSize);
    }
    if (header.find(',') != std::string::npos && c.kind != content_server::RangeChoice::Whole) std::abort();
    return 0;
}
