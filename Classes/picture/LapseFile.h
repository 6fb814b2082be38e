// The time-lapse file of a work ("ID.lapse" beside its works data file): the
// fill changes the board made to the work's cells, oldest first.
//
// Layout, little-endian: the magic "TLPS", the version (1), the picture's
// cell count W * H, the record count R, then R records of one 32-bit word
// each: the cell index (file order, top row first) in bits 8 to 31 and the new
// fill byte in bits 0 to 7. A fill is 0 (erased or emptied) or a colour number.
//
// A file is taken only whole: a wrong magic, version or cell count, more than
// kLapseRecordsPerCell records per cell, a cell past the grid, a fill above
// the palette or a fill on a background cell makes it damaged, read as if it
// were missing. A time-lapse never decides whether a work opens or saves.
#pragma once

#include "picture/PictureData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picfile {

struct LapseChange
{
    uint32_t cell = 0; // file-order cell index
    uint8_t fill = 0;  // the fill the cell took
    bool operator==(const LapseChange&) const = default;
};

constexpr uint32_t kLapseVersion = 1;
constexpr size_t kLapseHeaderBytes = 16;
// Recording compacts once it passes this many changes per cell, so no file
// written holds more.
constexpr size_t kLapseRecordsPerCell = 4;

std::vector<uint8_t> EncodeLapse(size_t cellCount, const std::vector<LapseChange>& changes);
// False, with the reason in *error, on a damaged file; out is then empty.
bool ReadLapse(const uint8_t* data, size_t size, const PictureData& picture, std::vector<LapseChange>& out,
               std::string* error = nullptr);

enum class LapseLoad { Missing, Read, Damaged };
// Reads at most the largest file a picture of this size can have.
LapseLoad LoadLapseFile(const std::string& path, const PictureData& picture, std::vector<LapseChange>& out,
                        std::string* error = nullptr);
// Through a temporary file and a rename.
bool SaveLapseFile(const std::string& path, size_t cellCount, const std::vector<LapseChange>& changes);

} // namespace picfile
