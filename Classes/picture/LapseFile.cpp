/*
 * Turns a list of fill changes into the bytes of a time-lapse file and back. Saving encodes the
 * list in memory and hands it to the file writer; loading does a bounded read, then checks the
 * bytes against the picture they are meant for. Both directions build words byte by byte with
 * shifts, so the format does not depend on the machine's own byte order. The caller's list is
 * cleared before anything is read and filled only once every record has passed.
 */
#include "picture/LapseFile.h"

#include "content/PlayerFiles.h"
#include "content/zbUtil.h"

#include <algorithm>

namespace picfile {

namespace {

constexpr uint8_t kMagic[4] = {'T', 'L', 'P', 'S'};

uint8_t* PutWord(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) *at++ = uint8_t(v >> (8 * i));
    return at;
}

uint32_t WordAt(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

} // namespace

std::vector<uint8_t> EncodeLapse(size_t cellCount, const std::vector<LapseChange>& changes)
{
    std::vector<uint8_t> out(kLapseHeaderBytes + 4 * changes.size());
    uint8_t* at = out.data();
    for (uint8_t m : kMagic) *at++ = m;
    at = PutWord(at, kLapseVersion);
    at = PutWord(at, uint32_t(cellCount));
    at = PutWord(at, uint32_t(changes.size()));
    // Cell 5 with fill 3 becomes 0x503, stored as the bytes 03 05 00 00. The index has 24 bits,
    // enough for the 1048576 cells of a 1024 × 1024 picture.
    for (const LapseChange& c : changes) at = PutWord(at, c.cell << 8 | c.fill);
    return out;
}

bool ReadLapse(const uint8_t* data, size_t size, const PictureData& picture, std::vector<LapseChange>& out,
               std::string* error)
{
    out.clear();
    if (!data || size < kLapseHeaderBytes) return Fail(error, "shorter than its header");
    if (!std::equal(kMagic, kMagic + 4, data)) return Fail(error, "not a time-lapse file");
    if (WordAt(data + 4) != kLapseVersion) return Fail(error, "unknown version");
    const size_t cells = picture.cells.size();
    if (WordAt(data + 8) != cells) return Fail(error, "made for a picture of another size");
    const size_t count = WordAt(data + 12);
    // Bounding the count first keeps the size computed below and the allocation after it in
    // proportion to the picture, whatever the header claims.
    if (count > kLapseRecordsPerCell * cells) return Fail(error, "more changes than recording keeps");
    if (size != kLapseHeaderBytes + 4 * count) return Fail(error, "length does not match its record count");
    const int colors = picture.colorCount();
    std::vector<LapseChange> changes(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t word = WordAt(data + kLapseHeaderBytes + 4 * i);
        const LapseChange c{word >> 8, uint8_t(word)};
        if (c.cell >= cells) return Fail(error, "a change past the grid");
        if (c.fill > colors) return Fail(error, "a fill above the palette");
        // This lookup relies on the cell index having been checked above. A fill of 0 passes on
        // background.
        if (picture.cells[c.cell] == 0 && c.fill != 0) return Fail(error, "a fill on a background cell");
        changes[i] = c;
    }
    out = std::move(changes);
    return true;
}

LapseLoad LoadLapseFile(const std::string& path, const PictureData& picture, std::vector<LapseChange>& out,
                        std::string* error)
{
    out.clear();
    // For a picture of 100 cells this is 16 + 4 * 4 * 100 = 1616 bytes.
    const size_t limit = kLapseHeaderBytes + 4 * kLapseRecordsPerCell * picture.cells.size();
    std::vector<uint8_t> bytes;
    switch (zbFiles::ReadBounded(path, limit, bytes)) {
    case zbFiles::ReadResult::Missing:
        return LapseLoad::Missing;
    case zbFiles::ReadResult::Read:
        return ReadLapse(bytes.data(), bytes.size(), picture, out, error) ? LapseLoad::Read
                                                                          : LapseLoad::Damaged;
    case zbFiles::ReadResult::TooLarge:
        Fail(error, "larger than any recording of this picture");
        return LapseLoad::Damaged;
    case zbFiles::ReadResult::NotAFile:
        Fail(error, "not a regular file");
        return LapseLoad::Damaged;
    // Leaves for the shared answer below, so a read error counts as Damaged, not Missing.
    case zbFiles::ReadResult::Failed:
        break;
    }
    Fail(error, "cannot be read");
    return LapseLoad::Damaged;
}

bool SaveLapseFile(const std::string& path, size_t cellCount, const std::vector<LapseChange>& changes)
{
    const std::vector<uint8_t> bytes = EncodeLapse(cellCount, changes);
    return zbUtil::WriteFile(path.c_str(), bytes.data(), int(bytes.size()));
}

} // namespace picfile
