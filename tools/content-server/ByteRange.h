// What part of a file a request's Range header gets.
#pragma once

#include <cstdint>
#include <string>

namespace content_server {

struct RangeChoice
{
    enum Kind {
        Whole,         // 200 with the whole file
        Part,          // 206 with [offset, offset + length)
        Unsatisfiable, // 416: the one range asked for lies past the end
    };
    Kind kind = Whole;
    uint64_t offset = 0;
    uint64_t length = 0;
};

// The answer to a Range header ("" when there is none) for a file of fileSize
// bytes. One byte range is served as asked, clipped to the file. Anything else
// (another unit, a malformed list, several ranges) gets the whole file: the
// game never asks for several parts, and a whole answer is never larger than
// the file, however the ranges overlap or repeat.
RangeChoice ChooseRange(const std::string& rangeHeader, uint64_t fileSize);

// "bytes FIRST-LAST/SIZE" for a Part.
std::string ContentRangeOf(const RangeChoice& part, uint64_t fileSize);

} // namespace content_server
