// The works data file: one fill byte per cell, row by row, no header.
// A fill is 0 (unfilled) or the colour number painted into the cell.
#pragma once

#include "picture/PictureData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picfile {

// The fill grid of picture from the bytes of its works data file, always W * H
// bytes: missing bytes are unfilled, extra bytes are ignored, and a fill above
// N or a fill on a background cell reads as 0. data may be null when size is 0.
std::vector<uint8_t> ReadWorks(const uint8_t* data, size_t size, const PictureData& picture);

// Reads the works data file at a full path; a missing file means nothing
// filled. A file of another length than the cell count is moved aside as a
// numbered ".damaged" copy and replaced by what fits of it.
std::vector<uint8_t> LoadWorksFile(const std::string& path, const PictureData& picture);

// Writes the fill grid whole, through a temporary file and a rename.
bool SaveWorksFile(const std::string& path, const std::vector<uint8_t>& fills);

} // namespace picfile
