// Readers of the catalogue tables. Each takes the bytes of one file and
// answers what it holds; a damaged table answers as much as could be trusted,
// never more, and leaves one log line naming the fault.
#pragma once

#include "content/CatalogueRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace catalogue {

using TextTable = std::unordered_map<int, Text_s>;
using PicturesByType = std::unordered_map<int, std::vector<Image_s>>;
using PicturesById = std::unordered_map<int, Image_s>;

// How a reader meets a row or record it cannot trust. Lenient skips it and
// reads on (the packaged tables, the only copy there is); Strict refuses the
// whole table (a download or a stored copy of one, which has the packaged
// table to fall back to).
enum class TableCheck { Lenient, Strict };

// Largest table the game receives or reads back from the writable directory.
constexpr size_t kMaxTableBytes = size_t(4) << 20;

// A whole cell in decimal ("12", "-3", surrounding blanks allowed) that fits in int32.
bool ParseDecimal(const std::string& cell, int& value);

// "res/text_cnf.csv": rows of "id|col1|...|col10". The first row of an id wins;
// rows whose first cell is not a number (blank lines, headings) are skipped; a
// row shorter than eleven cells takes the English column for its missing ones.
void ReadTextTable(const uint8_t* bytes, size_t size, TextTable& texts);

// "type_cnf.csv": rows of "typeId,titleTextId,name[,homeRows]", in table order.
// Rows with fewer than three cells or a non-numeric id are skipped; a missing,
// non-numeric or non-positive homeRows is 1.
std::vector<ImagesType_s> ReadTypeTable(const uint8_t* bytes, size_t size);
// The same with a choice of check. Strict also asks for at least one type, a
// type id that fits a picture record's byte (0..255) and no short or
// non-numeric row but blank ones; false, types untouched, when one fails.
bool ReadTypeTable(const uint8_t* bytes, size_t size, TableCheck check, std::vector<ImagesType_s>& types);

// "images_1_cnf.csv": a length word and a zlib stream of 6-byte records
// (preceded by the record length). Fills byType in table order and byId with
// the first record of every id. During a new player's first day the showcase
// pictures move to NEW_PLAYER_TYPE, in front of its own pictures. False, with
// both maps untouched, when the table does not inflate or its record length
// is below 6; a trailing record that does not fit is ignored.
bool ReadPictureTable(const uint8_t* bytes, size_t size, bool newPlayer, PicturesByType& byType,
                      PicturesById& byId);
// The same, asking isNewPlayer only once the table has inflated (the question
// may start the new-player period and save it).
bool ReadPictureTable(const uint8_t* bytes, size_t size, const std::function<bool()>& isNewPlayer,
                      PicturesByType& byType, PicturesById& byId);
// The same with a choice of check. Strict also asks for a record length of
// exactly 6, whole records filling the inflated data, at least one record and
// every id above 0.
bool ReadPictureTable(const uint8_t* bytes, size_t size, const std::function<bool()>& isNewPlayer,
                      PicturesByType& byType, PicturesById& byId, TableCheck check);

// A table's length in bytes and its XXH32 (seed 0), as the catalogue builder
// announces them in the version file.
struct TableDigest
{
    bool given = false; // the version file names them
    uint64_t bytes = 0;
    uint32_t xxh32 = 0;
};
TableDigest DigestOf(const uint8_t* bytes, size_t size);
// True when the digest was not given, or the bytes are exactly what it names.
bool MatchesDigest(const TableDigest& digest, const uint8_t* bytes, size_t size);

struct TableVersions
{
    TableVersions() = default;
    TableVersions(int32_t imagesVersion, int32_t images1Version, int32_t typeVersion)
        : imagesVer(imagesVersion), images1Ver(images1Version), typeVer(typeVersion)
    {
    }
    int32_t imagesVer = 0;
    int32_t images1Ver = 0;
    int32_t typeVer = 0;
    TableDigest images, images1, type;
};
// "res/ver1.json": the integer members "images_ver", "images1_ver" and
// "type_ver"; a missing or non-integer member is 0. Each table's digest from
// "<table>_bytes" and "<table>_xxh32" ("images", "images1", "type"): given
// when either member is there, and then never matching unless both are
// unsigned integers. False when the text is not a JSON object (versions all 0).
bool ReadVersionJson(const std::string& text, TableVersions& versions);
// The version file with every table's digest, as the builder writes it.
std::string EncodeVersionJson(const TableVersions& versions);

// "net_ver_info.data": three little-endian words. False, versions untouched,
// when the file holds fewer than 12 bytes.
bool ReadNetVersions(const uint8_t* bytes, size_t size, TableVersions& versions);
std::vector<uint8_t> EncodeNetVersions(const TableVersions& versions);

} // namespace catalogue
